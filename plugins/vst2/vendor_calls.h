// Vendor-specific dispatcher calls (effVendorSpecific) that only Vantrel's
// own tools send; hosts never do.
#pragma once

#include <cstdint>

// effVendorSpecific index 'Vsed': ptr points at a uint64_t that seeds the
// target generator; the effect answers 1.
constexpr int32_t kVendorSeedTag = ('V' << 24) | ('s' << 16) | ('e' << 8) | 'd';
