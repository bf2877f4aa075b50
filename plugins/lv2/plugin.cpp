#include "plugins/lv2/plugin.h"

#include <lv2/atom/atom.h>

#include "plugins/lv2/ports.h"

namespace vantrel::lv2 {

Plugin::Plugin(int channels, double sampleRate, const LV2_URID_Map* map)
    : fx(channels), timeReadable(mapTimeUrids(map, &urids)) {
    timeline.setSampleRate(sampleRate);
    // The tempo follows the host's positions when the tempo is "auto"; the
    // engine's starting tempo is replaced by the tempo port at each block.
    timeline.start(timeReadable, 0.0f);
}

void Plugin::connect(uint32_t port, void* data) {
    const int channels = fx.channels();
    if (isControlInput(port)) {
        controls[port] = static_cast<const float*>(data);
    } else if (isControlOutput(port)) {
        coefficientOutputs[port] = static_cast<float*>(data);
    } else if (port == kTimePort) {
        timeInput = data;
    } else {
        for (int c = 0; c < channels; ++c) {
            if (port == audioInputPort(c)) audioIn[c] = static_cast<const float*>(data);
            if (port == audioOutputPort(c, channels)) audioOut[c] = static_cast<float*>(data);
        }
    }
}

void Plugin::activate() {
    fx.suspend();
    fx.resume();
}

void Plugin::readControls() {
    for (int32_t i = 0; i < kA0; ++i) {
        if (controls[i]) fx.setParameter(i, parameterFromPort(i, *controls[i]));
    }
    // "auto" follows the host; before the host has sent a position (or with
    // no way to read one) it runs at the fallback tempo.
    timeline.holdFallbackTempo();
}

void Plugin::position(int64_t frame, const BarPosition& fields) {
    // Stamps before the audio already run or beyond the block count as now
    // or as the block's end (an empty block's audio runs after them all).
    timeline.runUntil(frame <= 0 ? 0 : frame >= int64_t(blockFrames) ? blockFrames : uint32_t(frame));
    timeline.position(fields);
    // The first position switches "auto" from the fallback to the host.
    readControls();
}

void Plugin::run(uint32_t frames) {
    blockFrames = frames;
    readControls();
    // The engine reads its inputs only; the interface has one pointer type.
    float* in[kMaxChannels] = {};
    for (int c = 0; c < fx.channels(); ++c) in[c] = const_cast<float*>(audioIn[c]);
    timeline.beginBlock(in, audioOut, frames, true);
    if (timeReadable && timeInput) {
        const uint32_t declared = uint32_t(sizeof(LV2_Atom)) + static_cast<const LV2_Atom*>(timeInput)->size;
        readPositions(timeInput, declared < uint32_t(sizeof(LV2_Atom)) ? uint32_t(sizeof(LV2_Atom)) : declared, urids,
                      *this);
    }
    // A block without frames still decides the tempo, as in VST 2.
    timeline.finishBlock();
    writeCoefficients();
}

void Plugin::writeCoefficients() {
    for (int32_t i = kA0; i < kNumParams; ++i) {
        if (coefficientOutputs[i]) *coefficientOutputs[i] = portFromParameter(i, fx.parameter(i));
    }
}

}  // namespace vantrel::lv2
