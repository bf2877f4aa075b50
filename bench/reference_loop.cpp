#include "bench/reference_loop.h"

namespace vantrel::bench {

namespace {

// Each channel's filter is copied into a local, so the recursion runs from
// registers: the fastest form of this loop, the one to measure against.
template <int kChannels>
void run(ReferenceFilter& f, float** inputs, float** outputs, int32_t frames) {
    const testsupport::Coefficients k = f.coefficients;
    testsupport::ReferenceBiquad h[kChannels];
    for (int c = 0; c < kChannels; ++c) h[c] = f.channels[c];
    const float* in0 = inputs[0];
    const float* in1 = inputs[kChannels - 1];
    float* out0 = outputs[0];
    float* out1 = outputs[kChannels - 1];
    for (int32_t i = 0; i < frames; ++i) {
        const float x0 = in0[i];
        const float x1 = in1[i];
        out0[i] = float(h[0].step(k, x0));
        if (kChannels == 2) out1[i] = float(h[kChannels - 1].step(k, x1));
    }
    for (int c = 0; c < kChannels; ++c) f.channels[c] = h[c];
}

}  // namespace

void processReference(ReferenceFilter& filter, float** inputs, float** outputs, int32_t channels, int32_t frames) {
    if (channels == 2)
        run<2>(filter, inputs, outputs, frames);
    else
        run<1>(filter, inputs, outputs, frames);
}

}  // namespace vantrel::bench
