// The 24 tempo-sync rates that the rate parameter selects from: cycles per
// beat and a display label for each, as constant data, and the one rule
// (rateIndex) that maps a parameter value to an entry.
#pragma once

#include <algorithm>
#include <cstddef>

namespace vantrel {

constexpr int kNumSyncRates = 24;
// The longest label and its terminator fit in this many bytes.
constexpr std::size_t kSyncRateLabelSize = 16;
// 23.1 rather than 24, so that the whole range 0..1 lands on 0..23.
constexpr float kRateIndexScale = 23.1f;

struct SyncRate {
    const char* label;
    float factor;  // cycles per beat
};

constexpr SyncRate kSyncRates[kNumSyncRates] = {
    {"1/6", 1.0f / 6.0f},
    {"1/5", 1.0f / 5.0f},
    {"1/4", 0.25f},
    {"1/3", 1.0f / 3.0f},
    {"1/2", 0.5f},
    {"2/3", 2.0f / 3.0f},
    {"3/4", 0.75f},
    {"1", 1.0f},
    {"2", 2.0f},
    {"3", 3.0f},
    {"4", 4.0f},
    {"5", 5.0f},
    {"6", 6.0f},
    {"7", 7.0f},
    {"8", 8.0f},
    {"12", 12.0f},
    {"16", 16.0f},
    {"24", 24.0f},
    {"32", 32.0f},
    {"48", 48.0f},
    {"64", 64.0f},
    {"96", 96.0f},
    {"333", 333.0f},
    // Labelled as unbounded, but a finite rate: one cycle every few samples.
    {"infinity", 3000.0f},
};

// Table index for a rate value: NaN and values below 0 count as 0, values
// above 1 as 1; then value * kRateIndexScale, truncated.
inline int rateIndex(float value) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN too
    if (value > 1.0f) value = 1.0f;
    return static_cast<int>(double(value) * double(kRateIndexScale));
}

// A rate value in the middle of entry index (0..23), kept at or below 1: what
// a host sends to select that entry.
inline float rateValueForIndex(int index) {
    index = std::clamp(index, 0, kNumSyncRates - 1);
    return std::min((static_cast<float>(index) + 0.5f) / kRateIndexScale, 1.0f);
}

// The entry that a rate value selects.
inline const char* rateLabelFor(float value) { return kSyncRates[rateIndex(value)].label; }
inline float rateFactorFor(float value) { return kSyncRates[rateIndex(value)].factor; }

// The lookups as an object, for callers that hold "a rate table".
struct SyncRateTable {
    const char* labelFor(float value) const { return rateLabelFor(value); }
    float factorFor(float value) const { return rateFactorFor(value); }
};
constexpr SyncRateTable kSyncRateTable{};

}  // namespace vantrel

// The editor and the tools name these unqualified.
using vantrel::kNumSyncRates;
using vantrel::kRateIndexScale;
using vantrel::kSyncRateLabelSize;
using vantrel::rateIndex;
using vantrel::rateValueForIndex;
