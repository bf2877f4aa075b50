// Conversion of timing results to the signed 32-bit counters the effect keeps.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// Truncates toward zero; values beyond the 32-bit range saturate at
// +-kMaxCount (so a counter can always be decremented once more), NaN gives 0.
inline int32_t truncateToCount(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(kMaxCount)) return kMaxCount;
    if (value <= -double(kMaxCount)) return -kMaxCount;
    return static_cast<int32_t>(value);
}

}  // namespace vantrel
