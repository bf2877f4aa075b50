#include "web/render_session.h"

#include <algorithm>
#include <cmath>

#include "engine/parameters.h"
#include "engine/sync_rate_table.h"
#include "plugins/vst2/time_info.h"

namespace vantrel::web {

namespace {
// The plug-in's tempo question answered as the render host answers it
// (audioMasterTempoAt, bpm x 10000), read as the VST 2 adaptor reads it.
constexpr float kTempoAtToBeatsPerSecond = 1.0f / 600000.0f;
}  // namespace

RenderSession::RenderSession(int32_t channels, const SessionSettings& settings, int32_t chunk)
    : fx(channels),
      transport(settings.effect.sampleRate, settings.effect.hostTempoBpm),
      plan(render::planDownmix(settings.fileChannels, channels, settings.keepLfe)),
      wet(static_cast<float>(settings.mixPercent / 100.0)),
      block(std::max(1, settings.effect.blockSize)),
      chunkFrames(std::max(1, chunk)) {
    const render::EffectSettings& e = settings.effect;
    // The steps of the render command's LocalEffect::start, in its order:
    // construction (the host's tempo), sample rate, seed, smoothing, tempo
    // parameter, rate, then the start of processing.
    timeline.start(true, float(double(transport.tempoAtAnswer()) * double(kTempoAtToBeatsPerSecond)));
    fx.setSampleRate(static_cast<float>(e.sampleRate));
    if (e.setSeed) fx.seed(e.seed);
    if (e.setSmoothing) fx.setParameter(kSmoothing, static_cast<float>(e.smoothingPercent / 100.0));
    if (e.useParameterTempo) {
        float value = tempoValueFromBpm(e.parameterTempoBpm);
        // 0 would mean "follow the host"; the smallest positive value is 39 bpm too.
        if (value <= 0.0f) value = std::nextafter(0.0f, 1.0f);
        fx.setParameter(kTempo, value);
    }
    if (settings.rateIndex >= 0) fx.setParameter(kRate, rateValueForIndex(settings.rateIndex));
    readCoefficients(initial);
    fx.resume();

    fileIn.assign(static_cast<std::size_t>(chunkFrames) * std::max(1, settings.fileChannels), 0.0f);
    in.assign(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(chunkFrames)));
    out.assign(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(chunkFrames)));
    coefficientLog.assign(static_cast<std::size_t>(chunkFrames / block + 1) * render::kLoggedCoefficients, 0.0f);
}

void RenderSession::readCoefficients(float* into) const {
    for (int32_t index = kA0; index <= kB2; ++index) into[index - kA0] = fx.parameter(index);
}

int32_t RenderSession::process(int32_t frames) {
    frames = std::clamp(frames, 0, chunkFrames);
    float* inputs[kMaxChannels] = {};
    float* outputs[kMaxChannels] = {};
    for (int32_t c = 0; c < channels(); ++c) {
        inputs[c] = in[static_cast<std::size_t>(c)].data();
        outputs[c] = out[static_cast<std::size_t>(c)].data();
    }
    render::downmix(fileIn.data(), plan, frames, inputs);
    int32_t blocks = 0;
    for (int32_t at = 0; at < frames; at += block, ++blocks) {
        const int32_t length = std::min(block, frames - at);
        float* blockIn[kMaxChannels] = {};
        float* blockOut[kMaxChannels] = {};
        for (int32_t c = 0; c < channels(); ++c) {
            blockIn[c] = inputs[c] + at;
            blockOut[c] = outputs[c] + at;
            std::fill(blockOut[c], blockOut[c] + length, 0.0f);
        }
        // The VST 2 adaptor's block: a record only while the tempo follows
        // the host, one span, replacing.
        Transport record;
        const bool follows = timeline.followsHost();
        if (follows) record = transportFromTimeInfo(transport.current());
        timeline.record(follows ? &record : nullptr);
        timeline.beginBlock(blockIn, blockOut, static_cast<uint32_t>(length), true);
        timeline.finishBlock();
        transport.advance(length);
        readCoefficients(&coefficientLog[static_cast<std::size_t>(blocks) * render::kLoggedCoefficients]);
    }
    render::mixWithInput(outputs, channels(), inputs, channels(), frames, wet);
    return blocks;
}

}  // namespace vantrel::web
