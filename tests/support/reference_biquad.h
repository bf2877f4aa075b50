// The one independent biquad to compare the plug-in's output with: the same
// difference equation, order of evaluation, precision and flush of tiny
// results, on coefficients given per sample. Shared by the native engine
// tests, the tests of the shipped libraries and of the render command, and
// the benchmarks (bench/reference_loop.h).
#pragma once

#include <cmath>

namespace vantrel::testsupport {

struct Coefficients {
    float a0, a1, a2, b1, b2;
};

class ReferenceBiquad {
public:
    // Returns y in double precision, before it is stored; the history keeps
    // it as a float.
    double step(const Coefficients& c, float x) {
        double y = (static_cast<double>(c.a1) * x1_ + static_cast<double>(c.a2) * x2_) + static_cast<double>(c.a0) * x -
                   static_cast<double>(c.b1) * y1_ - static_cast<double>(c.b2) * y2_;
        if (!(std::fabs(y) >= 1e-15)) y = 0.0;  // also turns NaN into 0
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = static_cast<float>(y);
        return y;
    }

private:
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace vantrel::testsupport
