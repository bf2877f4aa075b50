// The eight parameters as every format presents them, by engine index: the
// stable id, the names, the unit, the range and default, the steps, who sets
// the parameter, and its plain value (what a host shows: the rate entry, bpm,
// percent) with the conversions to and from the parameter value.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"

namespace vantrel::product {

enum class Access {
    kAutomatable,  // set by the user, the host and its automation
    kReadOnly,     // set by the effect alone: the coefficients move by themselves
};

// What a parameter's plain value counts.
enum class Scale {
    kValue,      // the parameter value itself (the coefficients)
    kRateEntry,  // the rate table entry, 0..kNumSyncRates - 1
    kBpm,        // beats per minute; the value 0 (39 bpm) follows the host ("auto")
    kPercent,    // percent of a cycle
};

struct Parameter {
    uint32_t id;            // saved in hosts' projects and automation: never renumber
    const char* symbol;     // a stable lower-case word (LV2's port symbol)
    const char* name;       // "Smoothing"
    const char* shortName;  // for narrow places: "smooth"
    const char* unit;       // the unit's text, "" for none
    const char* group;      // the group shown around it, "" for none
    Scale scale;
    Access access;
    double minValue;  // the parameter value's range, as hosts store it
    double maxValue;
    double defaultValue;
    int32_t steps;  // 0: continuous; else the number of steps from min to max
};

constexpr const char* kCoefficientGroup = "Filter coefficients";

inline constexpr Parameter kParameters[kNumParams] = {
    {1, "rate", "Rate", "tempo rate", "cycles/beat", "", Scale::kRateEntry, Access::kAutomatable, 0.0, 1.0,
     kParameterDefaults[kRate], kNumSyncRates - 1},
    {2, "tempo", "Tempo", "tempo", "bpm", "", Scale::kBpm, Access::kAutomatable, 0.0, 1.0, kParameterDefaults[kTempo],
     0},
    {3, "smoothing", "Smoothing", "smooth", "% of cycle", "", Scale::kPercent, Access::kAutomatable, 0.0, 1.0,
     kParameterDefaults[kSmoothing], 0},
    {10, "a0", "a0", "a0", "", kCoefficientGroup, Scale::kValue, Access::kReadOnly, 0.0, 1.0, kParameterDefaults[kA0],
     0},
    {11, "a1", "a1", "a1", "", kCoefficientGroup, Scale::kValue, Access::kReadOnly, 0.0, 1.0, kParameterDefaults[kA1],
     0},
    {12, "a2", "a2", "a2", "", kCoefficientGroup, Scale::kValue, Access::kReadOnly, 0.0, 1.0, kParameterDefaults[kA2],
     0},
    {13, "b1", "b1", "b1", "", kCoefficientGroup, Scale::kValue, Access::kReadOnly, 0.0, 1.0, kParameterDefaults[kB1],
     0},
    {14, "b2", "b2", "b2", "", kCoefficientGroup, Scale::kValue, Access::kReadOnly, 0.0, 1.0, kParameterDefaults[kB2],
     0},
};

// The parameter of a valid engine index.
inline const Parameter& parameter(int32_t index) { return kParameters[index]; }

// The engine index of a parameter id, or -1.
inline int32_t indexOfId(uint32_t id) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (kParameters[i].id == id) return i;
    }
    return -1;
}

// True for a valid index that the user and the host may set.
inline bool isAutomatable(int32_t index) {
    return isParameterIndex(index) && kParameters[index].access == Access::kAutomatable;
}
// True for a valid index that the effect alone sets.
inline bool isReadOnly(int32_t index) {
    return isParameterIndex(index) && kParameters[index].access == Access::kReadOnly;
}

// Entry index of a plain rate value: the nearest whole entry, NaN and values
// below 0 as the first, values above the last as the last, as the rate value
// rule treats values outside 0..1.
inline int rateEntryFromPlain(float plain) {
    if (!(plain >= 0.0f)) return 0;
    if (plain > float(kNumSyncRates - 1)) return kNumSyncRates - 1;
    return int(std::lround(plain));
}

// The parameter value a plain value stands for. Plain values outside the
// range convert as they are (except the rate entry, which has no values
// beyond its ends), so that the engine treats them as it treats the same
// parameter values from any host.
inline float valueFromPlain(int32_t index, float plain) {
    switch (kParameters[index].scale) {
        case Scale::kRateEntry:
            return rateValueForIndex(rateEntryFromPlain(plain));
        case Scale::kBpm:
            return tempoValueFromBpm(double(plain));
        case Scale::kPercent:
            return float(double(plain) / 100.0);
        case Scale::kValue:
            break;
    }
    return plain;
}

// The plain value that shows a parameter value.
inline float plainFromValue(int32_t index, float value) {
    switch (kParameters[index].scale) {
        case Scale::kRateEntry:
            return float(rateIndex(value));
        case Scale::kBpm:
            return float(tempoBpmFromValue(value));
        case Scale::kPercent:
            return float(double(value) * 100.0);
        case Scale::kValue:
            break;
    }
    return value;
}

}  // namespace vantrel::product
