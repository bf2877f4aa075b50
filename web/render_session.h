// The render command's way of playing a file through the effect, without
// the plug-in library around it: one engine under the VST 2 adaptor's host
// timeline, set up in the adaptor's order, fed blocks on the render host's
// steady transport, downmixed and mixed as the render command does. The
// page's renders and its live play both run one of these.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "timeline/host_timeline.h"
#include "tools/render/channel_map.h"
#include "tools/render/effect.h"
#include "tools/render/host_timeline.h"

namespace vantrel::web {

struct SessionSettings {
    render::EffectSettings effect;  // its rate label is ignored: rateIndex sets the rate
    int32_t rateIndex = -1;         // -1 keeps the effect's default rate
    int32_t fileChannels = 2;       // channels of the interleaved input
    double mixPercent = 100.0;
    bool keepLfe = false;
};

class RenderSession {
public:
    // channels: the plug-in's (1 mono, 2 stereo); `chunk` frames at most per call.
    RenderSession(int32_t channels, const SessionSettings& settings, int32_t chunk);
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    // The interleaved input of the next call (fileChannels x chunk floats).
    float* input() { return fileIn.data(); }
    // Planar output channel c of the last call.
    float* output(int32_t c) { return out[static_cast<std::size_t>(c)].data(); }
    // The five coefficients after each block of the last call.
    float* coefficients() { return coefficientLog.data(); }
    const float* initialCoefficients() const { return initial; }
    int32_t channels() const { return fx.channels(); }
    int32_t chunk() const { return chunkFrames; }
    int32_t blockSize() const { return block; }

    // Plays `frames` (at most chunk()) frames of input(); the number of blocks played.
    int32_t process(int32_t frames);

    // Parameter changes of live play, as a host's automation.
    void setParameter(int32_t index, float value) { fx.setParameter(index, value); }
    float parameter(int32_t index) const { return fx.parameter(index); }

private:
    void readCoefficients(float* into) const;

    Engine fx;
    HostTimeline timeline{fx, HostClock::kFlaggedRecords};
    render::HostTimeline transport;
    render::Downmix plan;
    float wet;
    int32_t block;
    int32_t chunkFrames;
    float initial[render::kLoggedCoefficients] = {};
    std::vector<float> fileIn;
    std::vector<std::vector<float>> in, out;
    std::vector<float> coefficientLog;
};

}  // namespace vantrel::web
