// The engine's output: the difference equation on the live coefficients,
// both output modes, the flush of tiny results, buffers and channels.
#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "tests/support/reference_biquad.h"

namespace {

using Filter = EngineTest;

// The output equals a plain biquad run on the coefficients that were live
// at each sample, in the same order of evaluation and with the same flush.
TEST_F(Filter, OutputIsTheDifferenceEquation) {
    uint32_t noise = 99;
    auto next = [&noise]() {
        noise = noise * 1664525u + 1013904223u;
        return float(int32_t(noise >> 8) - (1 << 23)) / float(1 << 23);
    };
    fx->setParameter(kRate, rateValueFor("32"));  // short cycles: many glides
    fx->setParameter(kSmoothing, 0.5f);
    vantrel::testsupport::ReferenceBiquad reference[2];
    for (int n = 0; n < 20000; ++n) {
        float x[2] = {next(), next()};
        run(1, [&](int c, int) { return x[c]; });
        const std::vector<float> k = coefficients();
        const vantrel::testsupport::Coefficients live{k[0], k[1], k[2], k[3], k[4]};
        for (int c = 0; c < kTestChannels; ++c) {
            const double y = reference[c].step(live, x[c]);
            ASSERT_EQ(out[c][0], float(y)) << "sample " << n << " channel " << c;
        }
    }
}

void expectSameHistory(const vantrel::Engine& a, const vantrel::Engine& b) {
    for (int c = 0; c < vantrel::kMaxChannels; ++c) {
        EXPECT_EQ(a.history(c).x1, b.history(c).x1) << c;
        EXPECT_EQ(a.history(c).x2, b.history(c).x2) << c;
        EXPECT_EQ(a.history(c).y1, b.history(c).y1) << c;
        EXPECT_EQ(a.history(c).y2, b.history(c).y2) << c;
    }
}

TEST_F(Filter, AccumulatingAndReplacingLeaveTheSameState) {
    const auto other = makeEngine();
    auto source = [](int c, int i) { return std::sin(0.01f * float(i) + float(c)); };

    run(2000, source, true);
    const std::vector<std::vector<float>> replaced = out;

    std::vector<std::vector<float>> acc(2, std::vector<float>(kMaxBlock, 0.25f));
    std::vector<std::vector<float>> ins(2, std::vector<float>(kMaxBlock));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2000; ++i) ins[c][i] = source(c, i);
    float* inPtrs[2] = {ins[0].data(), ins[1].data()};
    float* accPtrs[2] = {acc[0].data(), acc[1].data()};
    process(*other, inPtrs, accPtrs, 2000, false);

    for (int c = 0; c < kTestChannels; ++c)
        for (int i = 0; i < 2000; ++i) ASSERT_NEAR(acc[c][i], 0.25f + replaced[c][i], 1e-6f) << i;
    expectSameHistory(*fx, *other);
    EXPECT_EQ(fx->cycleCountdown(), other->cycleCountdown());
    for (int k = kA0; k <= kB2; ++k) EXPECT_EQ(fx->parameter(k), other->parameter(k));
}

TEST_F(Filter, TinyOutputsFlushToExactZero) {
    struct Case {
        float input;
        bool flushed;
    };
    const Case cases[] = {{1e-16f, true},
                          {1e-30f, true},
                          {std::numeric_limits<float>::denorm_min(), true},
                          {1e-13f, false},
                          {std::numeric_limits<float>::quiet_NaN(), true},
                          {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases) {
        restart();  // an empty history
        run(1, [&](int, int) { return c.input; });
        if (c.flushed) {
            EXPECT_EQ(out[0][0], 0.0f) << c.input;
            EXPECT_EQ(fx->history(0).y1, 0.0f) << "0 enters the output history";
        } else {
            // Kept as computed: an infinite result passes through.
            EXPECT_EQ(out[0][0], float(double(fx->parameter(kA0)) * double(c.input))) << c.input;
            EXPECT_EQ(fx->history(0).y1, out[0][0]);
        }
    }
}

TEST_F(Filter, InPlaceBuffers) {
    const auto other = makeEngine();
    auto source = [](int c, int i) { return std::cos(0.003f * float(i * (c + 1))); };
    run(1000, source);
    std::vector<std::vector<float>> buffers(2, std::vector<float>(1000));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i) buffers[c][i] = source(c, i);
    float* ptrs[2] = {buffers[0].data(), buffers[1].data()};
    process(*other, ptrs, ptrs, 1000);
    for (int c = 0; c < kTestChannels; ++c)
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(buffers[c][i], out[c][i]);
}

TEST_F(Filter, Channels) {
    for (int i = 0; i < kMaxBlock; ++i) out[1][i] = 7.0f;
    run(3000, [](int, int i) { return std::sin(0.02f * float(i)); });
    if (kTestingMono) {
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[1][i], 7.0f) << "mono wrote the second output";
        EXPECT_EQ(fx->history(1).x1, 0.0f);
        EXPECT_EQ(fx->history(1).y1, 0.0f);
    } else {
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[0][i], out[1][i]) << "identical channels, identical outputs";
    }
}

// The mono engine needs no second buffer at all: one-buffer arrays give what
// two-buffer arrays give.
TEST_F(Filter, MonoRunsOnOneBuffer) {
    if (!kTestingMono) GTEST_SKIP() << "stereo reads two buffers";
    const auto other = makeEngine();
    run(1000, [](int, int i) { return std::sin(0.02f * float(i)); });
    std::vector<float> single(in[0].begin(), in[0].begin() + 1000), singleOut(1000, 7.0f);
    float* ins[1] = {single.data()};
    float* outs[1] = {singleOut.data()};
    process(*other, ins, outs, 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(singleOut[i], out[0][i]) << i;
}

// Suspending clears the filter history and the glide's end points, and
// nothing else: not the counters, the alignment request or the live values.
TEST_F(Filter, SuspendClearsHistoryAndCoefficientSetsOnly) {
    run(300, [](int c, int i) { return std::sin(0.05f * float(i + c)); });
    fx->resume();
    const int32_t countdown = fx->cycleCountdown();
    const std::vector<float> live = coefficients();
    ASSERT_NE(fx->history(0).y2, 0.0f);
    ASSERT_NE(targets(), std::vector<float>(kNumCoefficients, 0.0f));
    fx->suspend();
    for (int c = 0; c < vantrel::kMaxChannels; ++c) {
        EXPECT_EQ(fx->history(c).x1, 0.0f);
        EXPECT_EQ(fx->history(c).y2, 0.0f);
    }
    EXPECT_EQ(previous(), std::vector<float>(kNumCoefficients, 0.0f));
    EXPECT_EQ(targets(), std::vector<float>(kNumCoefficients, 0.0f));
    EXPECT_EQ(fx->cycleCountdown(), countdown);
    EXPECT_TRUE(fx->alignmentPending());
    EXPECT_EQ(coefficients(), live) << "live coefficients stay";
}

}  // namespace
