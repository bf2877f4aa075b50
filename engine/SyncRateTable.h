// The 24 tempo-sync rates that the rate parameter selects from: cycles per
// beat and a display label for each, and the one rule (rateIndex) that maps
// a parameter value to an entry.
#pragma once

#include <cstddef>

constexpr int kNumSyncRates = 24;
constexpr std::size_t kSyncRateLabelSize = 16;

class SyncRateTable {
public:
    SyncRateTable();
    ~SyncRateTable();
    SyncRateTable(const SyncRateTable&) = delete;
    SyncRateTable& operator=(const SyncRateTable&) = delete;

    // False when any of the table's buffers could not be obtained.
    bool isComplete() const;

    float* factors = nullptr;  // cycles per beat
    char** labels = nullptr;   // kNumSyncRates buffers of kSyncRateLabelSize bytes
};

// Table index for a rate value: NaN and values below 0 count as 0, values
// above 1 as 1; then value * 23.1, truncated.
int rateIndex(float value);
