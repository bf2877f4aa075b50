#include "tools/render/level.h"

#include <cmath>

namespace vantrel::render {

void PeakMeter::add(const float* samples, int64_t count) {
    counted += count;
    for (int64_t i = 0; i < count; ++i) {
        const float magnitude = std::fabs(samples[i]);
        if (!std::isfinite(magnitude))
            allFinite = false;
        else if (magnitude > largest)
            largest = magnitude;
    }
}

float normalizationGain(float peak, bool finite, float target) {
    if (!finite || !(peak > 0.0f)) return 1.0f;
    return target / peak;
}

}  // namespace vantrel::render
