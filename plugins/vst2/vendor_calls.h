// The vendor-specific calls (effVendorSpecific) that the plug-in answers, by
// the index that names them.
#pragma once

#include <cstdint>

#include "platform/vst2/vst2_abi.h"

// 'Vsed': ptr points to a uint64_t that seeds the generator of the glide
// targets, so that a host (a test, a reproducible render) gets the same
// targets every time. Answered 1; a null ptr is ignored and answered 0.
constexpr int32_t kVendorSeedTag = fourCharCode('V', 's', 'e', 'd');
