// The effect: a biquad filter whose five coefficients glide to new random
// targets once per tempo-synced cycle. Holds the parameters, the identity
// answers, the tempo and bar synchronisation and the filter state.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"
#include "engine/random.h"
#include "platform/vst2/AudioEffectX.h"

constexpr int kMaxChannels = 2;
// The program name's buffer: the interface's bound for program names.
constexpr std::size_t kProgramNameSize = kVstMaxProgNameLen;

class VantrelEffect : public AudioEffectX {
public:
    static constexpr VstInt32 kNumPrograms = 1;
    static constexpr VstInt32 kVendorVersion = 1010;
    // Sample rate used when the host has set none that is usable.
    static constexpr float kFallbackSampleRate = 44100.0f;
    // Requested from the host at each block start: time signature, bars,
    // tempo, position and the transport-changed bit.
    static constexpr VstInt32 kTimeInfoMask =
        kVstTimeSigValid | kVstBarsValid | kVstTempoValid | kVstPpqPosValid | kVstTransportChanged;
    // Outputs smaller than this are written, and remembered, as 0.
    static constexpr double kFlushThreshold = 1e-15;

    explicit VantrelEffect(audioMasterCallback audioMaster);
    ~VantrelEffect() override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    void suspend() override;
    void resume() override;
    bool getInputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getErrorText(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // True when construction could not obtain everything it needs; main then
    // deletes the object and gives the host no plug-in.
    bool constructionFailed() const { return outOfMemory; }

    // Restarts the target generator from a fixed seed (tests, reproducible renders).
    void seedRandom(uint64_t seed) { random.seed64(seed); }

    // Distance in samples from the block's position to the next bar line;
    // 0 without a usable record. Never negative.
    static VstInt32 samplesUntilNextBar(const VstTimeInfo* info);

    // The eight parameter values, stored as set (never clamped). Shared
    // between the audio thread, the host's threads and the editor.
    std::atomic<float> parameters[kNumParams];
    char* programName = nullptr;  // kProgramNameSize bytes

    // Cycle and glide counters, set by initialise.
    int32_t cycleCountdown;
    int32_t smoothingCountdown;
    int32_t smoothingLength;  // never 0
    // Filter history per channel: input and output one and two samples back.
    float x1[kMaxChannels] = {};
    float x2[kMaxChannels] = {};
    float y1[kMaxChannels] = {};
    float y2[kMaxChannels] = {};
    float prevCoefficients[kNumCoefficients] = {};
    float targetCoefficients[kNumCoefficients] = {};
    // Set by the audio code when it moves or re-targets the coefficients;
    // cleared by the editor.
    std::atomic<bool> coefficientsChanged{false};

    float beatsPerSecond = 0.0f;
    VstTimeInfo* timeInfo = nullptr;  // the host's record of the current block
    SyncRateTable* rateTable = nullptr;
    int32_t hostSendsTimeInfo = 0;
    bool resyncPending = false;
    int32_t numChannels = 1;
    bool replacing = false;
    // Stereo frames go through the packed two-lane filter where the build has
    // one; false selects the scalar loop, whose output it matches to the bit.
    bool packedStereo = true;

protected:
    void markConstructionFailed() { outOfMemory = true; }
    void processBlock(float** inputs, float** outputs, VstInt32 sampleFrames);

private:
    float parameterValue(int32_t index) const { return parameters[index].load(std::memory_order_relaxed); }
    void storeParameter(int32_t index, float value) { parameters[index].store(value, std::memory_order_relaxed); }
    void initialise();
    void initialiseTempo();
    float parameterBeatsPerSecond() const;
    void decideTempo();
    void startCycle(float sampleRate);
    bool fillPin(VstInt32 index, VstPinProperties* properties, const char* labelFormat, const char* shortFormat);

    VantrelRandom random;
    bool outOfMemory = false;
};
