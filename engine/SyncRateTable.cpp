#include "engine/SyncRateTable.h"

#include <cstring>
#include <new>

namespace {

struct SyncRate {
    const char* label;
    float factor;
};

constexpr SyncRate kSyncRates[kNumSyncRates] = {
    {"1/6", 1.0f / 6.0f}, {"1/5", 1.0f / 5.0f}, {"1/4", 0.25f}, {"1/3", 1.0f / 3.0f}, {"1/2", 0.5f},
    {"2/3", 2.0f / 3.0f}, {"3/4", 0.75f},       {"1", 1.0f},    {"2", 2.0f},        {"3", 3.0f},
    {"4", 4.0f},          {"5", 5.0f},          {"6", 6.0f},    {"7", 7.0f},        {"8", 8.0f},
    {"12", 12.0f},        {"16", 16.0f},        {"24", 24.0f},  {"32", 32.0f},      {"48", 48.0f},
    {"64", 64.0f},        {"96", 96.0f},        {"333", 333.0f},
    // Labelled as unbounded, but a finite rate: one cycle every few samples.
    {"infinity", 3000.0f},
};

}  // namespace

SyncRateTable::SyncRateTable() {
    factors = new (std::nothrow) float[kNumSyncRates];
    labels = new (std::nothrow) char*[kNumSyncRates];
    if (labels) {
        for (int i = 0; i < kNumSyncRates; ++i) labels[i] = new (std::nothrow) char[kSyncRateLabelSize];
    }
    for (int i = 0; i < kNumSyncRates; ++i) {
        if (factors) factors[i] = kSyncRates[i].factor;
        if (labels && labels[i]) std::strcpy(labels[i], kSyncRates[i].label);
    }
}

SyncRateTable::~SyncRateTable() {
    delete[] factors;
    factors = nullptr;
    if (labels) {
        for (int i = 0; i < kNumSyncRates; ++i) delete[] labels[i];
    }
    delete[] labels;
    labels = nullptr;
}

bool SyncRateTable::isComplete() const {
    if (!factors || !labels) return false;
    for (int i = 0; i < kNumSyncRates; ++i) {
        if (!labels[i]) return false;
    }
    return true;
}

int rateIndex(float value) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN too
    if (value > 1.0f) value = 1.0f;
    return static_cast<int>(double(value) * double(kRateIndexScale));
}
