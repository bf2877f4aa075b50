#include "plugins/vst3/param_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "product/parameter_table.h"
#include "product/parameter_text.h"

namespace vantrel::vst3fx {

namespace {

// A VST 3 host reports its transport in every block's context, so a tempo
// of 0 reads "auto", as in CLAP.
constexpr bool kHostProvidesTempo = true;
constexpr int32_t kLastRateEntry = kNumSyncRates - 1;

bool isRate(int32_t index) { return product::parameter(index).scale == product::Scale::kRateEntry; }

double clampUnit(double v) { return v == v ? std::clamp(v, 0.0, 1.0) : 0.0; }

}  // namespace

float valueFromNormalized(int32_t index, double normalized) {
    const double v = clampUnit(normalized);
    if (isRate(index)) return rateValueForIndex(int(std::lround(v * kLastRateEntry)));
    return float(v);
}

double normalizedFromValue(int32_t index, float value) {
    if (isRate(index)) return double(rateIndex(value)) / kLastRateEntry;
    return double(value);
}

bool sameSetting(int32_t index, float a, float b) {
    if (isRate(index)) return rateIndex(a) == rateIndex(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void fillParameterInfo(int32_t index, vst3::ParameterInfo& info) {
    const product::Parameter& p = product::parameter(index);
    std::memset(&info, 0, sizeof info);
    info.id = p.id;
    vst3::copyText(info.title, p.name);
    vst3::copyText(info.shortTitle, p.shortName);
    vst3::copyText(info.units, p.unit);
    info.stepCount = p.steps;
    info.defaultNormalizedValue = normalizedFromValue(index, float(p.defaultValue));
    info.unitId = vst3::kRootUnitId;
    if (p.access == product::Access::kReadOnly) {
        info.flags = vst3::ParameterInfo::kIsReadOnly;
    } else {
        info.flags = vst3::ParameterInfo::kCanAutomate | (isRate(index) ? vst3::ParameterInfo::kIsList : 0);
    }
}

bool normalizedToText(int32_t index, double normalized, vst3::String128 text) {
    char utf8[vst3::kString128Size];
    if (!product::formatValue(index, valueFromNormalized(index, normalized), kHostProvidesTempo, utf8, sizeof utf8)) {
        return false;
    }
    return vst3::copyUtf8ToUtf16(text, utf8, vst3::kString128Size);
}

bool textToNormalized(int32_t index, const vst3::TChar* text, double& normalized) {
    char utf8[4 * vst3::kString128Size];
    if (!text || !vst3::copyUtf16ToUtf8(utf8, text, sizeof utf8, vst3::kString128Size)) return false;
    double value = 0.0;
    if (!product::parseValue(index, utf8, &value)) return false;
    normalized = normalizedFromValue(index, float(value));
    return true;
}

}  // namespace vantrel::vst3fx
