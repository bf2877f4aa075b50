#include "bench/reference_biquad.h"

#include <cmath>

namespace vantrel::bench {

namespace {
constexpr double kFlushThreshold = 1e-15;
}

void processReference(ReferenceBiquad& filter, float** inputs, float** outputs, int32_t channels, int32_t frames) {
    const int n = channels == 2 ? 2 : 1;
    const float a0 = filter.a0, a1 = filter.a1, a2 = filter.a2, b1 = filter.b1, b2 = filter.b2;
    float x1[kReferenceMaxChannels], x2[kReferenceMaxChannels], y1[kReferenceMaxChannels], y2[kReferenceMaxChannels];
    for (int c = 0; c < n; ++c) {
        x1[c] = filter.x1[c];
        x2[c] = filter.x2[c];
        y1[c] = filter.y1[c];
        y2[c] = filter.y2[c];
    }
    for (int32_t i = 0; i < frames; ++i) {
        float x[kReferenceMaxChannels];
        for (int c = 0; c < n; ++c) x[c] = inputs[c][i];
        for (int c = 0; c < n; ++c) {
            double y = (double(a1) * x1[c] + double(a2) * x2[c]) + double(a0) * x[c] - double(b1) * y1[c] -
                       double(b2) * y2[c];
            if (!(std::fabs(y) >= kFlushThreshold)) y = 0.0;
            outputs[c][i] = float(y);
            x2[c] = x1[c];
            x1[c] = x[c];
            y2[c] = y1[c];
            y1[c] = float(y);
        }
    }
    for (int c = 0; c < n; ++c) {
        filter.x1[c] = x1[c];
        filter.x2[c] = x2[c];
        filter.y1[c] = y1[c];
        filter.y2[c] = y2[c];
    }
}

}  // namespace vantrel::bench
