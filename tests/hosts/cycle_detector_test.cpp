// The cycle-start detector that the LMMS and Ardour tests share, on outputs
// with known cycle starts: the reference biquad with one coefficient set
// per cycle (whatever the coefficients and a host's later gain), and the
// engine itself following a playing transport, the filter often ringing
// through a whole cycle. It must find exactly those starts, and nothing in a
// ringing, settled or silent output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "tests/hosts/cycle_detector.h"
#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"
#include "tests/support/scripted_host.h"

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

// ---- The engine following a playing transport (mono build).
// 120 bpm at 48 kHz, the transport starting half a beat into bar 1, rate
// "1", smoothing 0, a constant level: every cycle start falls on a beat.
constexpr double kSampleRate = 48000.0;
constexpr double kBpm = 120.0;
constexpr std::size_t kBeat = 24000;  // samples per beat at kBpm and kSampleRate
constexpr double kStartBeats = 0.5;   // transport position of the render's first sample
constexpr std::size_t kFrames = 12 * kBeat + kBeat / 3;
constexpr VstInt32 kBlock = 1024;
constexpr float kLevel = 0.01f;
constexpr int kRenders = 40;

using vantrel::testsupport::ScriptedHost;

// The detector on a float render, as a host's file holds it.
std::vector<int64_t> startsIn(const std::vector<float>& out) {
    return findCycleStarts(std::vector<double>(out.begin(), out.end()));
}

float oneCyclePerBeat() {
    for (int i = 0; i < kNumSyncRates; ++i)
        if (!std::strcmp(vantrel::kSyncRates[i].label, "1")) return rateValueForIndex(i);
    ADD_FAILURE() << "no rate \"1\"";
    return 0.0f;
}

std::vector<float> renderEngine(ScriptedHost& host) {
    AEffect* effect = host.create();
    if (!effect) return {};
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kSampleRate));
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    effect->setParameter(effect, kRate, oneCyclePerBeat());
    effect->setParameter(effect, kTempo, 0.0f);  // auto: the host's tempo
    effect->setParameter(effect, kSmoothing, 0.0f);

    std::vector<float> in(kBlock, kLevel), out(kFrames);
    for (std::size_t at = 0; at < kFrames; at += kBlock) {
        host.timeInfo.samplePos = double(at);
        host.timeInfo.ppqPos = kStartBeats + double(at) / double(kBeat);
        host.timeInfo.flags = vantrel::testsupport::playingTimeInfo().flags | (at == 0 ? kVstTransportChanged : 0);
        float* inputs[] = {in.data()};
        float* outputs[] = {out.data() + at};
        effect->processReplacing(effect, inputs, outputs, VstInt32(std::min<std::size_t>(kBlock, kFrames - at)));
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return out;
}

TEST(EngineRender, FindsEveryBeatOfManyRendersAndNothingElse) {
    const auto offset = std::size_t(kStartBeats * double(kBeat));
    std::vector<int64_t> beats;
    for (std::size_t n = kBeat - offset; n < kFrames; n += kBeat) beats.push_back(int64_t(n));
    for (int i = 0; i < kRenders; ++i) {
        ScriptedHost host;
        host.timeInfo = vantrel::testsupport::playingTimeInfo(kSampleRate, kBpm);
        const std::vector<float> out = renderEngine(host);
        ASSERT_EQ(out.size(), kFrames);
        EXPECT_EQ(startsIn(out), beats) << "render " << i;
    }
}

TEST(EngineRender, AConstantOrASettlingLevelHasNoStart) {
    std::vector<float> level(kBeat, kLevel);
    EXPECT_TRUE(startsIn(level).empty());
    // A filter with fixed coefficients ringing slowly down from silence to
    // its settled level, fed the constant level: no coefficient jumps.
    std::vector<float> ringing(4 * kBeat);
    double y1 = 0.0, y2 = 0.0;
    for (float& y : ringing) {
        y = float(kLevel + 1.9 * y1 - 0.9995 * y2);
        y2 = y1;
        y1 = y;
    }
    const auto starts = startsIn(ringing);
    EXPECT_TRUE(starts.empty()) << starts.size() << " starts, the first at " << (starts.empty() ? 0 : starts[0]);
}

}  // namespace
