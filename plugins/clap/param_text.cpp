#include "plugins/clap/param_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/tempo_text.h"
#include "engine/SyncRateTable.h"
#include "engine/parameter_text.h"
#include "plugins/clap/param_table.h"

namespace vantrel::clapfx {

namespace {

// A CLAP host always reports its transport when it has one, so a tempo of 0
// reads "auto".
constexpr bool kHostProvidesTempo = true;

// text without leading and trailing blanks, into out (size bytes).
void trim(const char* text, char* out, std::size_t size) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    std::size_t n = std::strlen(text);
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    n = std::min(n, size - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

bool readNumber(const char* text, double* number) {
    return std::sscanf(text, "%lf", number) == 1 && std::isfinite(*number);
}

double clampToRange(int32_t index, double value) {
    return std::clamp(value, kParamTable[index].minValue, kParamTable[index].maxValue);
}

bool rateFromText(const char* text, double* value) {
    char label[kSyncRateLabelSize];
    trim(text, label, sizeof label);
    for (int i = 0; i < kNumSyncRates; ++i) {
        if (std::strcmp(label, kSyncRates[i].label) == 0) {
            *value = rateValueForIndex(i);
            return true;
        }
    }
    return false;
}

bool tempoFromText(const char* text, double* value) {
    char word[8];
    trim(text, word, sizeof word);
    if (std::strcmp(word, kTempoAutoText) == 0) {
        *value = 0.0;
        return true;
    }
    const TypedTempo typed = parseTypedTempo(text);
    if (typed.result != TypedTempoResult::kAccepted) return false;
    *value = clampToRange(kTempo, typed.value);
    return true;
}

}  // namespace

bool valueToText(int32_t index, double value, char* text, std::size_t size) {
    if (!isParameterIndex(index) || !text || size == 0) return false;
    return formatParameterDisplay(index, float(value), kHostProvidesTempo, text, size);
}

bool textToValue(int32_t index, const char* text, double* value) {
    if (!isParameterIndex(index) || !text || !value) return false;
    double number = 0.0;
    switch (index) {
        case kRate:
            return rateFromText(text, value);
        case kTempo:
            return tempoFromText(text, value);
        case kSmoothing:
            if (!readNumber(text, &number)) return false;
            *value = clampToRange(index, number / 100.0);
            return true;
        default:
            if (!readNumber(text, &number)) return false;
            *value = clampToRange(index, number);
            return true;
    }
}

}  // namespace vantrel::clapfx
