// Finds the cycle starts in the output of the effect fed a constant input
// with its smoothing at 0. Between two cycle starts the coefficients hold
// still, so the output's first difference d obeys one recurrence
// d[n] = p1 d[n-1] + p2 d[n-2] (the biquad's difference equation with x
// constant, times any later fixed gain of the host); at a cycle start the
// coefficients jump and the recurrence fitted so far stops predicting it. A host's resampling,
// clipping or an input that is not constant shows as a start on every
// minimumStretch-th sample, which the caller's beat-grid check rejects.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::hosttest {

struct DetectorOptions {
    // Samples fitted after a start before the next start can be seen.
    int32_t minimumStretch = 32;
    // A sample starts a cycle when it misses the prediction by more than
    // this fraction of the output's recent magnitude (float rounding of a
    // host's render misses by about 1e-7).
    double tolerance = 1e-5;
    // Outputs below this magnitude count as silence: no starts in them.
    double silence = 1e-9;
};

// Sample positions of the cycle starts in y, ascending. The first stretch
// begins at sample 0, which is never reported.
std::vector<int64_t> findCycleStarts(const std::vector<double>& y, const DetectorOptions& options = {});

}  // namespace vantrel::hosttest
