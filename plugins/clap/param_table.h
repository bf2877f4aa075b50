// The eight parameters as a CLAP host sees them: stable ids, names, flags,
// ranges and defaults, by engine index. Constant data.
#pragma once

#include <cstdint>

#include "engine/parameters.h"
#include "platform/clap/clap_abi.h"

namespace vantrel::clapfx {

// Saved in hosts' projects and automation: never renumber.
enum ParamId : clap::Id {
    kRateId = 1,
    kTempoId = 2,
    kSmoothingId = 3,
    kA0Id = 10,
    kA1Id = 11,
    kA2Id = 12,
    kB1Id = 13,
    kB2Id = 14,
};

struct ParamEntry {
    clap::Id id;
    const char* name;
    const char* module;
    uint32_t flags;
    double minValue;
    double maxValue;
    double defaultValue;
};

constexpr uint32_t kAutomatable = clap::kParamIsAutomatable;
// The coefficients move by themselves: the host shows them but never writes them.
constexpr uint32_t kMoving = clap::kParamIsReadonly;
constexpr const char* kCoefficientModule = "Filter coefficients";

// By engine index. The tempo's 0 follows the host's transport ("auto").
constexpr ParamEntry kParamTable[kNumParams] = {
    {kRateId, "Rate", "", kAutomatable, 0.0, 1.0, kDefaultRate},
    {kTempoId, "Tempo", "", kAutomatable, 0.0, 1.0, 0.0},
    {kSmoothingId, "Smoothing", "", kAutomatable, 0.0, 1.0, kDefaultSmoothing},
    {kA0Id, "a0", kCoefficientModule, kMoving, 0.0, 1.0, kDefaultCoefficient},
    {kA1Id, "a1", kCoefficientModule, kMoving, 0.0, 1.0, kDefaultCoefficient},
    {kA2Id, "a2", kCoefficientModule, kMoving, 0.0, 1.0, kDefaultCoefficient},
    {kB1Id, "b1", kCoefficientModule, kMoving, 0.0, 1.0, kDefaultCoefficient},
    {kB2Id, "b2", kCoefficientModule, kMoving, 0.0, 1.0, kDefaultCoefficient},
};

// The engine index of a parameter id, or -1.
inline int32_t indexOfParamId(clap::Id id) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (kParamTable[i].id == id) return i;
    }
    return -1;
}

inline bool isHostWritable(int32_t index) { return (kParamTable[index].flags & clap::kParamIsReadonly) == 0; }

}  // namespace vantrel::clapfx
