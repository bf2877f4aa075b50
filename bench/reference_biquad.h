// The bare filter that the effect's audio path is measured against: the same
// biquad in the same order of evaluation and precision, with the same flush
// of tiny results, but fixed coefficients and no cycle or glide logic.
#pragma once

#include <cstdint>

namespace vantrel::bench {

constexpr int kReferenceMaxChannels = 2;

struct ReferenceBiquad {
    float a0 = 0.3f, a1 = 0.2f, a2 = 0.1f, b1 = 0.4f, b2 = 0.2f;
    float x1[kReferenceMaxChannels] = {};
    float x2[kReferenceMaxChannels] = {};
    float y1[kReferenceMaxChannels] = {};
    float y2[kReferenceMaxChannels] = {};
};

// Filters `frames` frames of `channels` (1 or 2) buffers, overwriting the
// outputs. Compiled on its own so that, like the effect, it cannot be
// specialised for the caller's constants.
void processReference(ReferenceBiquad& filter, float** inputs, float** outputs, int32_t channels, int32_t frames);

}  // namespace vantrel::bench
