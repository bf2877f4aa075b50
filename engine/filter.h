// The biquad over a span of samples without a cycle start inside it:
//
//   y[n] = (a1 x[n-1] + a2 x[n-2]) + a0 x[n] - b1 y[n-1] - b2 y[n-2]
//
// evaluated in that order in double precision from the float operands, with
// results below kFlushThreshold (and NaN) written and remembered as 0.
// Within a span the coefficients either hold or follow the glide; one loop,
// specialised for the channel count, the output mode and the glide, filters
// the span with the history and the coefficients in registers.
#pragma once

#include <cstdint>

#include "engine/parameters.h"

namespace vantrel {

// Outputs smaller than this are written, and remembered, as 0.
constexpr double kFlushThreshold = 1e-15;

struct Coefficients {
    float c[kNumCoefficients];  // a0, a1, a2, b1, b2
};

// Input and output one and two samples back, per channel.
struct FilterHistory {
    float x1, x2, y1, y2;
};

// The glide of the current cycle: from prev (step k = length) to target
// (step k = 0); countdown is the next step's k, and below 0 once it is over.
struct Glide {
    int32_t countdown;
    int32_t length;
    const float* prev;
    const float* target;
};

// Filters samples [begin, end) of one or two channels, stepping the glide
// before each sample when gliding. Every input sample is read before the
// output sample of the same index is written, so in-place and crossed
// buffers work; an accumulating span adds to the outputs.
using FilterSpan = void (*)(Coefficients& coefficients, Glide& glide, FilterHistory* history, float** inputs,
                            float** outputs, int32_t begin, int32_t end);

// Which loop filters a stereo span: both channels in the lanes of packed
// doubles where the processor has them (the default), or the scalar loop.
// Both give the same bytes; the choice exists so that tests can compare them.
enum class FilterPath { kPackedStereo, kScalar };

FilterSpan filterSpanFor(bool gliding, int channels, bool replacing, FilterPath path = FilterPath::kPackedStereo);

}  // namespace vantrel
