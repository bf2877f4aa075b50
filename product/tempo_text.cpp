#include "product/tempo_text.h"

#include <cmath>
#include <cstdio>

#include "engine/parameters.h"

namespace vantrel::product {

const char* const kTempoTextBad = "bad";
const char* const kTempoTextVeryBad = "very bad";

void formatTempoText(float value, bool hostProvidesTempo, char* text, std::size_t size) {
    if (size == 0) return;
    if (value == 0.0f && hostProvidesTempo)
        std::snprintf(text, size, "%s", kTempoAutoText);
    else
        std::snprintf(text, size, "%.3f  bpm", tempoBpmFromValue(value));
}

TypedTempo parseTypedTempo(const char* text) {
    float bpm = 0.0f;
    // "nan" and "inf" read as numbers but are no tempo.
    if (!text || std::sscanf(text, "%f", &bpm) != 1 || !std::isfinite(bpm)) return {TypedTempoResult::kNoNumber, 0.0f};
    if (bpm == 0.0f) return {TypedTempoResult::kZero, 0.0f};
    return {TypedTempoResult::kAccepted, tempoValueFromBpm(std::fabs(bpm))};
}

}  // namespace vantrel::product
