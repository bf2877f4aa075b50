#include "tests/hosts/ardour/cycle_detector.h"

#include <algorithm>
#include <cmath>

namespace vantrel::hosttest {

namespace {

// Samples that the prediction is fitted to.
constexpr std::size_t kFitSpan = 32;
// A start misses the prediction by this many times the fit's own worst
// miss...
constexpr double kMissOverFit = 100.0;
// ...and by more than this fraction of the render's peak (well above float
// rounding of the filter's output).
constexpr double kMissOverPeak = 1e-6;
// A cycle start rings on for a while; a step this close after the last one
// belongs to it (far below any cycle the tests use).
constexpr std::size_t kRefractory = 256;

// Least-squares p1, p2 for d[k] = p1 d[k-1] + p2 d[k-2] over k in [from, to).
void fitPrediction(const std::vector<double>& d, std::size_t from, std::size_t to, double& p1, double& p2) {
    double s11 = 0, s12 = 0, s22 = 0, t1 = 0, t2 = 0;
    for (std::size_t k = from; k < to; ++k) {
        s11 += d[k - 1] * d[k - 1];
        s12 += d[k - 1] * d[k - 2];
        s22 += d[k - 2] * d[k - 2];
        t1 += d[k] * d[k - 1];
        t2 += d[k] * d[k - 2];
    }
    const double det = s11 * s22 - s12 * s12;
    if (det > 1e-9 * s11 * s22) {
        p1 = (t1 * s22 - t2 * s12) / det;
        p2 = (t2 * s11 - t1 * s12) / det;
    } else {  // settled (or one mode only): a one-term prediction, or none
        p1 = s11 > 0 ? t1 / s11 : 0.0;
        p2 = 0.0;
    }
}

}  // namespace

std::vector<std::size_t> cycleStarts(const std::vector<float>& y) {
    double peak = 0.0;
    for (float v : y) peak = std::max(peak, double(std::fabs(v)));
    const double floor = peak * kMissOverPeak;
    std::vector<double> d(y.size());
    for (std::size_t n = 1; n < y.size(); ++n) d[n] = double(y[n]) - double(y[n - 1]);

    std::vector<std::size_t> starts;
    for (std::size_t n = kFitSpan + 3; n < y.size(); ++n) {
        if (!starts.empty() && n - starts.back() < kRefractory) continue;
        double p1, p2;
        fitPrediction(d, n - kFitSpan, n, p1, p2);
        const double miss = std::fabs(d[n] - p1 * d[n - 1] - p2 * d[n - 2]);
        if (miss <= floor) continue;
        double fitMiss = 0.0;
        for (std::size_t k = n - kFitSpan; k < n; ++k)
            fitMiss = std::max(fitMiss, std::fabs(d[k] - p1 * d[k - 1] - p2 * d[k - 2]));
        if (miss > kMissOverFit * fitMiss) starts.push_back(n);
    }
    return starts;
}

}  // namespace vantrel::hosttest
