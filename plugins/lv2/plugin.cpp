#include "plugins/lv2/plugin.h"

#include <lv2/atom/atom.h>

#include "plugins/lv2/ports.h"

namespace vantrel::lv2 {

Plugin::Plugin(int channels, double sampleRate, const LV2_URID_Map* map)
    : fx(channels), rate(sampleRate), timeReadable(mapTimeUrids(map, &urids)) {
    fx.setSampleRate(float(sampleRate));
    // The tempo follows the host's positions when the tempo is "auto"; the
    // engine's starting tempo is replaced by the tempo port at each block.
    fx.startTempo(timeReadable, 0.0f);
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
    // no way to read one) it runs at the fallback tempo, as a VST 2 host
    // without time information does.
    if (fx.parameter(kTempo) == 0.0f && !(timeReadable && host.known())) fx.setParameter(kTempo, kFallbackTempoValue);
}

void Plugin::processUntil(uint32_t end) {
    const uint32_t frames = end - done;
    float* in[kMaxChannels] = {};
    float* out[kMaxChannels] = {};
    for (int c = 0; c < fx.channels(); ++c) {
        // The engine reads its inputs only; the interface has one pointer type.
        in[c] = audioIn[c] ? const_cast<float*>(audioIn[c]) + done : nullptr;
        out[c] = audioOut[c] ? audioOut[c] + done : nullptr;
    }
    // The transport change is taken whether or not the tempo follows the
    // host, so that a later switch to "auto" does not meet a stale one.
    Transport transport;
    if (host.known()) transport = host.takeTransport(rate);
    const bool useHost = fx.followsHostTempo() && host.known();
    fx.process(useHost ? &transport : nullptr, in, out, int32_t(frames), true);
    host.advance(frames, rate);
    done = end;
}

void Plugin::position(int64_t frame, const PositionFields& fields) {
    // Stamps before the audio already run or beyond the block count as now
    // or as the block's end.
    const uint32_t at = frame <= int64_t(done) ? done : frame >= int64_t(blockFrames) ? blockFrames : uint32_t(frame);
    if (at > done) processUntil(at);
    host.apply(fields);
    // The first position switches "auto" from the fallback to the host.
    readControls();
}

void Plugin::run(uint32_t frames) {
    blockFrames = frames;
    done = 0;
    readControls();
    if (timeReadable && timeInput) {
        const uint32_t declared = uint32_t(sizeof(LV2_Atom)) + static_cast<const LV2_Atom*>(timeInput)->size;
        readPositions(timeInput, declared < uint32_t(sizeof(LV2_Atom)) ? uint32_t(sizeof(LV2_Atom)) : declared, urids,
                      *this);
    }
    // A block without frames still decides the tempo, as in VST 2.
    if (done < frames || frames == 0) processUntil(frames);
    writeCoefficients();
}

void Plugin::writeCoefficients() {
    for (int32_t i = kA0; i < kNumParams; ++i) {
        if (coefficientOutputs[i]) *coefficientOutputs[i] = portFromParameter(i, fx.parameter(i));
    }
}

}  // namespace vantrel::lv2
