// The eight parameters as a CLAP host sees them: the product's parameter
// table (stable ids, names, groups, ranges, defaults) with CLAP's flags, by
// engine index. Constant data.
#pragma once

#include <cstdint>

#include "engine/parameters.h"
#include "platform/clap/clap_abi.h"
#include "product/parameter_table.h"

namespace vantrel::clapfx {

using ParamEntry = product::Parameter;
inline constexpr const ParamEntry (&kParamTable)[kNumParams] = product::kParameters;

// The ids by name, for the adaptor's tests and fuzzers.
constexpr clap::Id kRateId = kParamTable[kRate].id;
constexpr clap::Id kTempoId = kParamTable[kTempo].id;
constexpr clap::Id kSmoothingId = kParamTable[kSmoothing].id;
constexpr clap::Id kA0Id = kParamTable[kA0].id;
constexpr clap::Id kA1Id = kParamTable[kA1].id;
constexpr clap::Id kA2Id = kParamTable[kA2].id;
constexpr clap::Id kB1Id = kParamTable[kB1].id;
constexpr clap::Id kB2Id = kParamTable[kB2].id;

// The engine index of a parameter id, or -1.
inline int32_t indexOfParamId(clap::Id id) { return product::indexOfId(id); }

inline bool isHostWritable(int32_t index) { return product::isAutomatable(index); }

// Automatable parameters are automatable to the sample; the read-only ones
// the host shows but never writes.
constexpr uint32_t paramFlags(const ParamEntry& entry) {
    return entry.access == product::Access::kReadOnly ? clap::kParamIsReadonly : clap::kParamIsAutomatable;
}

}  // namespace vantrel::clapfx
