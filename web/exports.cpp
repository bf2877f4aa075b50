// The module's functions as the page calls them: plain numbers and
// addresses in the module's memory, no exceptions, no strings across the
// boundary but the rate labels (NUL-terminated, in the module's memory).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "engine/sync_rate_table.h"
#include "product/parameter_text.h"
#include "tools/render/level.h"
#include "tools/render/rate_value.h"
#include "tools/render/render_options.h"
#include "web/render_session.h"

#define VANTREL_EXPORT extern "C" __attribute__((used, visibility("default")))

using vantrel::web::RenderSession;

namespace {

// The rate's displays as the plug-in shows them, the labels the render
// command matches --rate against.
const std::vector<std::string>& rateLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all;
        for (int k = 0; k < vantrel::kNumSyncRates; ++k) {
            char text[64] = {};
            vantrel::product::formatValue(kRate, vantrel::rateValueForIndex(k), true, text, sizeof text);
            all.emplace_back(text);
        }
        return all;
    }();
    return labels;
}

}  // namespace

VANTREL_EXPORT int32_t vt_rate_count() { return vantrel::kNumSyncRates; }
VANTREL_EXPORT const char* vt_rate_label(int32_t index) {
    return index >= 0 && index < vantrel::kNumSyncRates ? rateLabels()[static_cast<std::size_t>(index)].c_str() : "";
}
// Index of a rate label as --rate finds it, or -1.
VANTREL_EXPORT int32_t vt_rate_index(const char* label) {
    return vantrel::render::findRateLabel(rateLabels(), label == nullptr ? "" : label);
}
VANTREL_EXPORT int32_t vt_rate_index_of_value(float value) { return vantrel::rateIndex(value); }
// The parameter value a host sends for a rate table entry.
VANTREL_EXPORT float vt_rate_value(int32_t index) { return vantrel::rateValueForIndex(index); }

// paramTempo <= 0: the host's tempo drives it; smoothing < 0 keeps the default.
VANTREL_EXPORT RenderSession* vt_session_new(int32_t channels, double sampleRate, double hostTempo, double paramTempo,
                                             int32_t rateIndex, double smoothingPercent, uint32_t seedLow,
                                             uint32_t seedHigh, int32_t block, int32_t fileChannels, double mixPercent,
                                             int32_t keepLfe, int32_t chunk) {
    if (channels < 1 || channels > vantrel::kMaxChannels || fileChannels < 1 ||
        fileChannels > vantrel::render::kMaxInputChannels || block < 1 || chunk < 1)
        return nullptr;
    vantrel::web::SessionSettings s;
    s.effect.sampleRate = sampleRate;
    s.effect.hostTempoBpm = hostTempo;
    s.effect.useParameterTempo = paramTempo > 0.0;
    s.effect.parameterTempoBpm = paramTempo;
    s.effect.setSmoothing = smoothingPercent >= 0.0;
    s.effect.smoothingPercent = smoothingPercent;
    s.effect.setSeed = true;
    s.effect.seed = (uint64_t(seedHigh) << 32) | seedLow;
    s.effect.blockSize = block;
    s.rateIndex = rateIndex;
    s.fileChannels = fileChannels;
    s.mixPercent = mixPercent;
    s.keepLfe = keepLfe != 0;
    return new RenderSession(channels, s, chunk);
}
VANTREL_EXPORT void vt_session_free(RenderSession* s) { delete s; }
VANTREL_EXPORT float* vt_input(RenderSession* s) { return s->input(); }
VANTREL_EXPORT float* vt_output(RenderSession* s, int32_t channel) { return s->output(channel); }
VANTREL_EXPORT float* vt_coefficients(RenderSession* s) { return s->coefficients(); }
VANTREL_EXPORT const float* vt_initial_coefficients(RenderSession* s) { return s->initialCoefficients(); }
VANTREL_EXPORT int32_t vt_process(RenderSession* s, int32_t frames) { return s->process(frames); }
VANTREL_EXPORT void vt_set_parameter(RenderSession* s, int32_t index, float value) { s->setParameter(index, value); }
VANTREL_EXPORT float vt_parameter(RenderSession* s, int32_t index) { return s->parameter(index); }
VANTREL_EXPORT float vt_tempo_value(double bpm) { return vantrel::tempoValueFromBpm(bpm); }

// The render command's bounds, in this order: sample rate low and high,
// tempo low and high, the largest block, the most input channels.
VANTREL_EXPORT double vt_limit(int32_t which) {
    using namespace vantrel::render;
    const double limits[] = {kMinSampleRate, kMaxSampleRate,        kMinTempoBpm,
                             kMaxTempoBpm,   double(kMaxBlockSize), double(kMaxInputChannels)};
    return which >= 0 && which < int32_t(sizeof limits / sizeof limits[0]) ? limits[which] : 0.0;
}

// The render command's defaults, in this order: the host's tempo, the
// smoothing, the mix, the block size.
VANTREL_EXPORT double vt_default(int32_t which) {
    const vantrel::render::RenderOptions o;
    const double defaults[] = {o.effect.hostTempoBpm, o.effect.smoothingPercent, o.mixPercent,
                               double(o.effect.blockSize)};
    return which >= 0 && which < int32_t(sizeof defaults / sizeof defaults[0]) ? defaults[which] : 0.0;
}

// The render command's --normalize gain for a render's peak.
VANTREL_EXPORT float vt_normalization_gain(float peak, int32_t finite) {
    return vantrel::render::normalizationGain(peak, finite != 0, vantrel::render::kNormalizedPeak);
}
