// The cycle-start detector on outputs of the reference biquad with known
// cycle starts: it must find exactly them, whatever the coefficients and a
// host's later gain, and nothing in a ringing, settled or silent output.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/hosts/cycle_detector.h"
#include "tests/support/reference_biquad.h"

namespace {

using vantrel::hosttest::findCycleStarts;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::ReferenceBiquad;

struct Output {
    std::vector<double> samples;
    std::vector<int64_t> starts;
};

// Renders a constant input through the biquad, one coefficient set per
// cycle (the first from `first`, later ones random in 0..1 as the effect
// draws them), and stores each sample as a float after `gain`, as a host's
// render file holds it.
Output render(const std::vector<int64_t>& cycleLengths, const Coefficients& first, float input, double gain,
              unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    ReferenceBiquad filter;
    Output out;
    Coefficients c = first;
    for (size_t cycle = 0; cycle < cycleLengths.size(); ++cycle) {
        if (cycle > 0) {
            out.starts.push_back(static_cast<int64_t>(out.samples.size()));
            c = {unit(random), unit(random), unit(random), unit(random), unit(random)};
        }
        for (int64_t i = 0; i < cycleLengths[cycle]; ++i)
            out.samples.push_back(static_cast<float>(gain * static_cast<float>(filter.step(c, input))));
    }
    return out;
}

constexpr Coefficients kPlain{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
// Poles at radius 0.9995 near 0 Hz: a slow ring over the whole cycle.
constexpr Coefficients kRinging{0.5f, 0.1f, 0.1f, -1.998f, 0.999f};

struct Case {
    const char* name;
    std::vector<int64_t> lengths;
    Coefficients first;
    float input;
    double gain;
};

const Case kCases[] = {
    {"BeatsAt120Bpm", {22050, 22050, 22050, 22050, 22050}, kPlain, 0.001f, 1.0},
    {"UnevenCyclesAndHostGain", {5000, 26459, 26460, 17639, 64, 3000}, kPlain, 0.001f, 0.25},
    {"AfterARingingCycle", {22050, 22050, 22050}, kRinging, 0.001f, 1.0},
    {"LoudInput", {10000, 10000, 10000}, kPlain, 0.5f, 1.0},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DetectorCase : public ::testing::TestWithParam<Case> {};

TEST_P(DetectorCase, FindsEveryStartAndNothingElse) {
    const Case& c = GetParam();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Output out = render(c.lengths, c.first, c.input, c.gain, seed);
        EXPECT_EQ(findCycleStarts(out.samples), out.starts) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, DetectorCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Detector, OneCycleOnlyHasNoStart) {
    EXPECT_TRUE(findCycleStarts(render({88200}, kRinging, 0.001f, 1.0, 1).samples).empty());
    EXPECT_TRUE(findCycleStarts(render({88200}, kPlain, 0.001f, 1.0, 1).samples).empty());
}

TEST(Detector, SilenceHasNoStart) {
    EXPECT_TRUE(findCycleStarts(render({22050, 22050}, kPlain, 0.0f, 1.0, 1).samples).empty());
}

TEST(Detector, ABreakInTheOutputIsAStart) {
    Output out = render({22050}, kPlain, 0.001f, 1.0, 1);
    const Output louder = render({22050}, kPlain, 0.002f, 1.0, 1);
    out.samples.insert(out.samples.end(), louder.samples.begin(), louder.samples.end());
    const std::vector<int64_t> starts = findCycleStarts(out.samples);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), 22050);
}

}  // namespace
