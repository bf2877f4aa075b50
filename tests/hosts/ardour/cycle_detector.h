// Finds the cycle starts in a render of a constant input through the plug-in
// with smoothing 0.
//
// Between cycle starts the filter's coefficients stand still, so with a
// constant input the output's sample-to-sample change d obeys the filter's
// own homogeneous recursion, d[n] = p1 d[n-1] + p2 d[n-2], however long the
// filter rings. The detector fits p1 and p2 to the samples just before each
// sample and flags the sample that the fit fails to predict by far: there
// all five coefficients jumped at once. The first few samples (the fit's
// span) are never flagged.
#pragma once

#include <cstddef>
#include <vector>

namespace vantrel::hosttest {

std::vector<std::size_t> cycleStarts(const std::vector<float>& output);

}  // namespace vantrel::hosttest
