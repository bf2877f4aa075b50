// The 24 tempo-sync rates that the rate parameter selects from: cycles per
// beat and a display label for each, and the one rule (rateIndex) that maps
// a parameter value to an entry.
#pragma once

#include <algorithm>
#include <cstddef>

constexpr int kNumSyncRates = 24;
constexpr std::size_t kSyncRateLabelSize = 16;
// 23.1 rather than 24, so that the whole range 0..1 lands on 0..23.
constexpr float kRateIndexScale = 23.1f;

// Table index for a rate value: NaN and values below 0 count as 0, values
// above 1 as 1; then value * kRateIndexScale, truncated.
int rateIndex(float value);

// A rate value in the middle of entry index (0..23), kept at or below 1: what
// a host sends to select that entry.
inline float rateValueForIndex(int index) {
    index = std::clamp(index, 0, kNumSyncRates - 1);
    return std::min((static_cast<float>(index) + 0.5f) / kRateIndexScale, 1.0f);
}

class SyncRateTable {
public:
    SyncRateTable();
    ~SyncRateTable();
    SyncRateTable(const SyncRateTable&) = delete;
    SyncRateTable& operator=(const SyncRateTable&) = delete;

    // False when any of the table's buffers could not be obtained.
    bool isComplete() const;

    // The entry that a rate value selects.
    const char* labelFor(float value) const { return labels[rateIndex(value)]; }
    float factorFor(float value) const { return factors[rateIndex(value)]; }

    float* factors = nullptr;  // cycles per beat
    char** labels = nullptr;   // kNumSyncRates buffers of kSyncRateLabelSize bytes
};
