// The bare filter that the effect's audio path is measured against: the
// tests' reference biquad (tests/support/reference_biquad.h), the same
// equation, order of evaluation, precision and flush of tiny results as the
// effect, but on fixed coefficients and with no cycle or glide logic.
#pragma once

#include <cstdint>

#include "tests/support/reference_biquad.h"

namespace vantrel::bench {

constexpr int kReferenceMaxChannels = 2;

struct ReferenceFilter {
    testsupport::Coefficients coefficients = {0.3f, 0.2f, 0.1f, 0.4f, 0.2f};
    testsupport::ReferenceBiquad channels[kReferenceMaxChannels];
};

// Filters `frames` frames of `channels` (1 or 2) buffers, overwriting the
// outputs. Compiled on its own so that, like the effect, it cannot be
// specialised for the caller's constants.
void processReference(ReferenceFilter& filter, float** inputs, float** outputs, int32_t channels, int32_t frames);

}  // namespace vantrel::bench
