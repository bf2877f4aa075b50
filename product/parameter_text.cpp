#include "product/parameter_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "product/parameter_table.h"
#include "product/tempo_text.h"

namespace vantrel::product {

namespace {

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
    return std::clamp(value, kParameters[index].minValue, kParameters[index].maxValue);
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

bool formatValue(int32_t index, float value, bool hostProvidesTempo, char* text, std::size_t size) {
    if (!isParameterIndex(index) || !text || size == 0) return false;
    switch (kParameters[index].scale) {
        case Scale::kRateEntry:
            std::snprintf(text, size, "%s", rateLabelFor(value));
            break;
        case Scale::kBpm:
            if (followsHostTempo(value, hostProvidesTempo ? 1 : 0))
                std::snprintf(text, size, "%s", kTempoAutoText);
            else
                std::snprintf(text, size, "%.3f", tempoBpmFromValue(value));
            break;
        case Scale::kPercent:
            std::snprintf(text, size, "%.0f %%", double(value) * 100.0);
            break;
        case Scale::kValue:
            std::snprintf(text, size, "%.3f", double(value));
            break;
    }
    return true;
}

bool parseValue(int32_t index, const char* text, double* value) {
    if (!isParameterIndex(index) || !text || !value) return false;
    double number = 0.0;
    switch (kParameters[index].scale) {
        case Scale::kRateEntry:
            return rateFromText(text, value);
        case Scale::kBpm:
            return tempoFromText(text, value);
        case Scale::kPercent:
            if (!readNumber(text, &number)) return false;
            *value = clampToRange(index, number / 100.0);
            return true;
        case Scale::kValue:
            break;
    }
    if (!readNumber(text, &number)) return false;
    *value = clampToRange(index, number);
    return true;
}

}  // namespace vantrel::product
