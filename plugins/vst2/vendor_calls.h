// The vendor-specific calls the plug-in answers (effVendorSpecific), for the
// project's own tools and test hosts.
#pragma once

#include "platform/vst2/vst2_abi.h"

namespace vantrel::vst2calls {

// index: kSeedTag, ptr: a uint64_t seed. Restarts the coefficient
// generator from that seed, so that two runs give the same output; answers 1.
constexpr VstInt32 kSeedTag = fourCharCode('V', 's', 'e', 'd');

}  // namespace vantrel::vst2calls
