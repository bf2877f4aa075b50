// vantrel-cycle-starts <render.wav>
//
// Prints the sample position of every cycle start found in a host's render of
// a constant input through the plug-in with smoothing 0, one per line, after
// a first line "rate <sample rate> length <samples>". Between cycle starts
// the filter's coefficients stand still, so the output settles to a constant
// and its sample-to-sample change dies away; at a cycle start all five jump
// at once, and the output steps by far more than it moved just before.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/hosts/ardour/wav_channel.h"

namespace {

// A step counts when it is this many times larger than every change in the
// samples just before it (a long-ringing cycle may still move a little when
// the next one starts)...
constexpr double kStepOverBefore = 10.0;
constexpr std::size_t kQuietSpan = 64;
// ...and larger than this fraction of the render's peak (well above float
// rounding of a settled filter).
constexpr double kStepOverPeak = 1e-6;
// A cycle start rings on for a while; a step this close after the last one
// belongs to it (far below any cycle the tests use).
constexpr std::size_t kRefractory = 256;

std::vector<std::size_t> cycleStarts(const std::vector<float>& y) {
    double peak = 0.0;
    for (float v : y) peak = std::max(peak, double(std::fabs(v)));
    const double floor = peak * kStepOverPeak;
    std::vector<double> change(y.size());
    for (std::size_t n = 0; n < y.size(); ++n) change[n] = std::fabs(double(y[n]) - (n ? double(y[n - 1]) : 0.0));

    std::vector<std::size_t> starts;
    for (std::size_t n = 0; n < y.size(); ++n) {
        if (change[n] <= floor) continue;
        if (!starts.empty() && n - starts.back() < kRefractory) continue;
        double before = 0.0;
        for (std::size_t k = n > kQuietSpan ? n - kQuietSpan : 0; k < n; ++k) before = std::max(before, change[k]);
        if (change[n] > kStepOverBefore * before) starts.push_back(n);
    }
    return starts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <render.wav>\n", argv[0]);
        return 2;
    }
    vantrel::hosttest::WavChannel wav;
    std::string error;
    if (!vantrel::hosttest::readFirstChannel(argv[1], wav, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("rate %d length %zu\n", wav.sampleRate, wav.samples.size());
    for (std::size_t start : cycleStarts(wav.samples)) std::printf("%zu\n", start);
    return 0;
}
