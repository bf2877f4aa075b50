// Output level: the peak of a render and the gain that normalises it.
#pragma once

#include <cstdint>

namespace vantrel::render {

class PeakMeter {
public:
    // Takes in `count` samples; NaN and infinities mark the render as not finite.
    void add(const float* samples, int64_t count);
    float peak() const { return largest; }
    bool finite() const { return allFinite; }
    int64_t samples() const { return counted; }

private:
    float largest = 0.0f;
    bool allFinite = true;
    int64_t counted = 0;
};

// Factor that brings `peak` to `target`; 1 for a silent or non-finite render.
float normalizationGain(float peak, bool finite, float target);

}  // namespace vantrel::render
