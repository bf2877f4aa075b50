// The effect, whatever the plug-in format: a biquad filter whose five
// coefficients glide to new random targets once per tempo-synced cycle,
// aligned to bar lines. Holds the parameters, the tempo decision, the cycle
// and glide counters, the generator and the filter state. A format's adaptor
// owns one, reports the host's transport per block and answers the host
// from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/filter.h"
#include "engine/parameters.h"
#include "engine/random.h"
#include "engine/transport.h"

namespace vantrel {

constexpr int kMaxChannels = 2;

class Engine {
public:
    // Sample rate used when the host has set none that is usable.
    static constexpr float kFallbackSampleRate = 44100.0f;

    // channels: 1 or 2 filtered channels. The generator starts from the clock.
    explicit Engine(int32_t channels);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The tempo at construction. hostProvidesTempo: the host will report its
    // transport per block; hostBeatsPerSecond: the host's tempo now. Without a
    // usable host tempo, the tempo parameter's (the host timeline sets the
    // fallback tempo there first).
    void startTempo(bool hostProvidesTempo, float hostBeatsPerSecond);

    // The eight parameter values, stored as set (never clamped); indices out
    // of range are ignored. Any thread.
    void setParameter(int32_t index, float value);
    // The value of a valid index.
    float parameter(int32_t index) const { return parameters[index].load(std::memory_order_relaxed); }

    bool hostProvidesTempo() const { return hostTempo; }
    // True when the tempo of the next block comes from the host's transport.
    bool followsHostTempo() const;

    void setSampleRate(float rate) { sampleRate = rate; }
    // Restarts the target generator from a fixed seed (tests, reproducible renders).
    void seed(uint64_t value) { random.seed64(value); }
    // The stereo loop to use (tests compare the packed and the scalar one).
    void setFilterPath(FilterPath path) { filterPath = path; }

    // Clears the filter history and the glide's end points.
    void suspend();
    // Aligns the next regular cycle start to a bar line.
    void resume() { resyncPending = true; }

    // One audio block. transport: the host's record when followsHostTempo()
    // and the host gave one, else null. Decides the tempo, then filters
    // frames samples of the engine's channels (nothing for a block without
    // frames or buffers), replacing or adding to the outputs.
    void process(const Transport* transport, float** inputs, float** outputs, int32_t frames, bool replacing);

    // True once after the coefficients moved or were re-targeted since the
    // last call. Raised by the audio thread, taken by an editor at idle.
    bool takeCoefficientsMoved() { return coefficientsMoved.exchange(false, std::memory_order_relaxed); }
    // Raises the notification as the audio path does.
    void announceCoefficientsMoved() { coefficientsMoved.store(true, std::memory_order_relaxed); }

    // Observers.
    int32_t channels() const { return numChannels; }
    int32_t cycleCountdown() const { return cycleCount; }
    int32_t glideCountdown() const { return glideCount; }
    int32_t glideLength() const { return glideSteps; }  // never 0
    float beatsPerSecond() const { return beatRate; }
    bool alignmentPending() const { return resyncPending; }
    bool coefficientsMovedPending() const { return coefficientsMoved.load(std::memory_order_relaxed); }
    const float* previousCoefficients() const { return prevCoefficients; }
    const float* targetCoefficients() const { return targets; }
    FilterHistory history(int channel) const { return filterHistory[channel]; }

private:
    void storeParameter(int32_t index, float value) { parameters[index].store(value, std::memory_order_relaxed); }
    float parameterBeatsPerSecond() const;
    void decideTempo(const Transport* transport);
    void startCycle(float rate);

    std::atomic<float> parameters[kNumParams];
    int32_t numChannels;
    float sampleRate = kFallbackSampleRate;
    bool hostTempo = false;

    int32_t cycleCount = 1;  // the first processed sample starts a cycle
    int32_t glideCount = 1;
    int32_t glideSteps = 1;
    float beatRate = 0.0f;
    bool resyncPending = false;
    // The transport of the current block, for the bar alignment of a cycle
    // that starts inside it.
    Transport blockTransport;
    bool hasBlockTransport = false;

    FilterHistory filterHistory[kMaxChannels] = {};
    FilterPath filterPath = FilterPath::kPackedStereo;
    float prevCoefficients[kNumCoefficients] = {};
    float targets[kNumCoefficients] = {};
    std::atomic<bool> coefficientsMoved{false};
    Random random;
};

}  // namespace vantrel
