#include "bench/reference_biquad.h"

#include <cmath>

namespace vantrel::bench {

namespace {

constexpr double kFlushThreshold = 1e-15;

struct Channel {
    float x1, x2, y1, y2;
};

inline float step(const ReferenceBiquad& f, Channel& h, float x, float* out) {
    double y =
        (double(f.a1) * h.x1 + double(f.a2) * h.x2) + double(f.a0) * x - double(f.b1) * h.y1 - double(f.b2) * h.y2;
    if (!(std::fabs(y) >= kFlushThreshold)) y = 0.0;
    *out = float(y);
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = float(y);
    return float(y);
}

// The history of each channel lives in locals, so the recursion runs from
// registers: the fastest form of this loop, the one to measure against.
template <int kChannels>
void run(ReferenceBiquad& f, float** inputs, float** outputs, int32_t frames) {
    const ReferenceBiquad k = f;
    Channel h[kChannels];
    for (int c = 0; c < kChannels; ++c) h[c] = {f.x1[c], f.x2[c], f.y1[c], f.y2[c]};
    const float* in0 = inputs[0];
    const float* in1 = inputs[kChannels - 1];
    float* out0 = outputs[0];
    float* out1 = outputs[kChannels - 1];
    for (int32_t i = 0; i < frames; ++i) {
        const float x0 = in0[i];
        const float x1 = in1[i];
        step(k, h[0], x0, &out0[i]);
        if (kChannels == 2) step(k, h[kChannels - 1], x1, &out1[i]);
    }
    for (int c = 0; c < kChannels; ++c) {
        f.x1[c] = h[c].x1;
        f.x2[c] = h[c].x2;
        f.y1[c] = h[c].y1;
        f.y2[c] = h[c].y2;
    }
}

}  // namespace

void processReference(ReferenceBiquad& filter, float** inputs, float** outputs, int32_t channels, int32_t frames) {
    if (channels == 2)
        run<2>(filter, inputs, outputs, frames);
    else
        run<1>(filter, inputs, outputs, frames);
}

}  // namespace vantrel::bench
