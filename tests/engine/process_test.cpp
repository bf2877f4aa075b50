#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/SyncRateTable.h"
#include "plugin_fixture.h"
#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"

namespace {

// A rate value that selects the table entry with this label.
float rateValueFor(const char* label) {
    SyncRateTable table;
    for (int i = 0; i < kNumSyncRates; ++i) {
        if (std::string(table.labels[i]) == label) return i == kNumSyncRates - 1 ? 1.0f : vantrel::testsupport::rateValue(i);
    }
    ADD_FAILURE() << "no rate " << label;
    return 0.0f;
}

// An effect built directly, with a fixed seed, driven a block at a time.
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        fx = new VantrelEffect(FakeHost::callback);
        fx->seedRandom(1234);
        fx->dispatcher(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        in.assign(2, std::vector<float>(kMaxBlock, 0.0f));
        out.assign(2, std::vector<float>(kMaxBlock, 0.0f));
    }
    void TearDown() override { delete fx; }

    // Runs one block; inputs come from `source`, called per channel and sample.
    template <typename Source>
    void run(int frames, Source source, bool replacing = true) {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i) in[c][i] = source(c, i);
        float* ins[2] = {in[0].data(), in[1].data()};
        float* outs[2] = {out[0].data(), out[1].data()};
        if (replacing)
            fx->processReplacing(ins, outs, frames);
        else
            fx->process(ins, outs, frames);
    }
    void runSilence(int frames) {
        for (int done = 0; done < frames; done += kMaxBlock)
            run(std::min(kMaxBlock, frames - done), [](int, int) { return 0.0f; });
    }
    std::vector<float> coefficients() const {
        std::vector<float> c;
        for (int k = kA0; k <= kB2; ++k) c.push_back(fx->getParameter(k));
        return c;
    }
    std::vector<float> targets() const { return {fx->targetCoefficients, fx->targetCoefficients + kNumCoefficients}; }

    static constexpr int kMaxBlock = 4096;
    FakeHost host;
    VantrelEffect* fx = nullptr;
    std::vector<std::vector<float>> in, out;
};

TEST_F(Engine, WorkedExampleOneCyclePerBeat) {
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 22050);
    EXPECT_EQ(fx->smoothingLength, 661);
    EXPECT_EQ(coefficients(), std::vector<float>(5, 0.5f)) << "the first glide step gives the previous values";
    const std::vector<float> firstTargets = targets();
    for (float t : firstTargets) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }

    runSilence(660);  // samples 2..661
    EXPECT_NE(coefficients(), firstTargets);
    runSilence(1);  // sample 662
    EXPECT_EQ(coefficients(), firstTargets) << "targets reached on the cycle's 662nd sample";

    fx->coefficientsChanged = false;
    runSilence(22050 - 662);  // to the cycle's last sample
    EXPECT_EQ(coefficients(), firstTargets);
    EXPECT_FALSE(fx->coefficientsChanged) << "coefficients rest between glides";
    EXPECT_EQ(targets(), firstTargets);

    runSilence(1);  // sample 22051 starts the next cycle
    EXPECT_TRUE(fx->coefficientsChanged);
    EXPECT_EQ(std::vector<float>(fx->prevCoefficients, fx->prevCoefficients + 5), firstTargets);
    EXPECT_NE(targets(), firstTargets);
    EXPECT_EQ(fx->cycleCountdown, 22050);
}

// Every step of the glide lies on the straight line from the previous
// values to the targets: step k of L gives (k/L) x previous + ((L-k)/L) x
// target, and each step marks the coefficients as changed.
TEST_F(Engine, GlideStepsFollowTheStraightLine) {
    fx->setParameter(kA2, 0.125f);
    runSilence(1);
    const int32_t length = fx->smoothingLength;
    ASSERT_EQ(length, 661);
    const std::vector<float> prev(fx->prevCoefficients, fx->prevCoefficients + kNumCoefficients);
    const std::vector<float> target = targets();
    for (int32_t step = length - 1; step >= 0; --step) {
        fx->coefficientsChanged = false;
        runSilence(1);
        ASSERT_TRUE(fx->coefficientsChanged) << "step " << step;
        const float w = float(double(length - step) / double(length));
        const double v = double(step) / double(length);
        for (int k = 0; k < kNumCoefficients; ++k)
            ASSERT_EQ(fx->getParameter(kA0 + k), float(v * prev[k] + double(w) * target[k]))
                << "coefficient " << k << " at step " << step;
    }
}

// Each cycle start draws exactly five numbers, in the order a0..b2, each
// scaled by the single-precision 1/32767.
TEST_F(Engine, TargetsAreFiveScaledDrawsInOrder) {
    VantrelRandom same(1234);
    fx->setParameter(kRate, rateValueFor("infinity"));  // a cycle every 7 samples
    for (int cycle = 0; cycle < 4; ++cycle) {
        runSilence(cycle == 0 ? 1 : 7);
        for (int k = 0; k < kNumCoefficients; ++k)
            ASSERT_EQ(fx->targetCoefficients[k], float(same.next()) * 3.0518509e-5f) << "cycle " << cycle << " k " << k;
    }
}

// The cycle is measured at the sample rate the host set on the effect; the
// time record's own rate plays no part. Unusable rates count as 44100.
TEST_F(Engine, CycleLengthFollowsTheEffectsSampleRate) {
    host.timeInfo.sampleRate = 96000.0;
    const struct {
        float rate;
        int32_t cycle;
    } cases[] = {{44100.0f, 22050},
                 {48000.0f, 24000},
                 {0.0f, 22050},
                 {-48000.0f, 22050},
                 {std::numeric_limits<float>::quiet_NaN(), 22050},
                 {-std::numeric_limits<float>::infinity(), 22050}};
    for (const auto& c : cases) {
        fx->dispatcher(effSetSampleRate, 0, 0, nullptr, c.rate);
        fx->cycleCountdown = 1;
        runSilence(1);
        EXPECT_EQ(fx->cycleCountdown, c.cycle) << c.rate;
    }
}

TEST_F(Engine, CycleAndGlideLengths) {
    struct Case {
        const char* rate;
        double hostTempo;
        float smoothing;
        int32_t cycle;
        int32_t glide;  // smoothingLength
    };
    const Case cases[] = {
        {"1", 120.0, 0.03f, 22050, 661},      {"1/6", 120.0, 0.03f, 132299, 3968},
        {"1/3", 120.0, 0.03f, 66149, 1984},   {"2/3", 120.0, 0.03f, 33074, 992},
        {"infinity", 120.0, 0.03f, 7, 1},     {"1", 128.0, 0.03f, 20671, 620},
        {"1", 120.0, 0.0f, 22050, 1},         {"1", 120.0, 1.0f, 22050, 22050},
        {"1", 120.0, 1e30f, 22050, 2147483647},
        // Fewer samples per beat than the rate's factor: every sample starts a cycle.
        {"infinity", 1000.0, 0.03f, 0, 1},
    };
    for (const Case& c : cases) {
        host.timeInfo.tempo = c.hostTempo;
        fx->setParameter(kRate, rateValueFor(c.rate));
        fx->setParameter(kSmoothing, c.smoothing);
        fx->cycleCountdown = 1;
        runSilence(1);
        EXPECT_EQ(fx->cycleCountdown, c.cycle) << c.rate << " at " << c.hostTempo;
        EXPECT_EQ(fx->smoothingLength, c.glide) << c.rate << " smoothing " << c.smoothing;
    }
}

TEST_F(Engine, ExtremeTempoParametersNeverStall) {
    // Host-set tempo values: a tempo of about 0, negative, NaN and huge.
    for (float tempo : {-39.0f / 441.0f, -1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        fx->setParameter(kTempo, tempo);
        fx->cycleCountdown = 1;
        run(64, [](int c, int i) { return std::sin(0.1f * float(i + c)); });
        for (int i = 0; i < 64; ++i) ASSERT_TRUE(std::isfinite(out[0][i])) << tempo << " sample " << i;
        // No cycle of a sample or more fits: every sample starts one.
        EXPECT_LE(fx->cycleCountdown, 0) << tempo;
        const std::vector<float> before = targets();
        runSilence(1);
        EXPECT_NE(targets(), before) << tempo;
        for (float c : coefficients()) EXPECT_FALSE(std::isnan(c)) << tempo;
    }
}

TEST_F(Engine, NegativeSmoothingNeverGlides) {
    fx->setParameter(kSmoothing, -2.0f);
    runSilence(1);
    EXPECT_TRUE(fx->coefficientsChanged);
    EXPECT_EQ(coefficients(), std::vector<float>(5, 0.5f));
    runSilence(30000);
    EXPECT_EQ(coefficients(), std::vector<float>(5, 0.5f)) << "targets drawn but never reached";
}

TEST_F(Engine, ZeroSmoothingJumpsOnTheFirstSampleOnly) {
    fx->setParameter(kSmoothing, 0.0f);
    runSilence(1);
    EXPECT_EQ(coefficients(), targets());
    fx->coefficientsChanged = false;
    runSilence(1);
    EXPECT_FALSE(fx->coefficientsChanged);
}

TEST_F(Engine, BarAlignment) {
    // 2.5 beats to the bar at 120 bpm: 55125 samples, modulo the 22050-sample cycle.
    host.timeInfo.ppqPos = 1.5;
    host.timeInfo.barStartPos = 0.0;
    host.timeInfo.flags |= kVstTransportChanged;
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 11025);
    EXPECT_EQ(fx->smoothingLength, 330);  // trunc(11025 x 0.03f)
    EXPECT_FALSE(fx->resyncPending);
}

TEST_F(Engine, TransportChangeStartsACycleOnTheBlocksFirstSample) {
    runSilence(5000);
    const std::vector<float> before = targets();
    host.timeInfo.ppqPos = 1.5;
    host.timeInfo.flags |= kVstTransportChanged;
    runSilence(10);
    EXPECT_NE(targets(), before);
    EXPECT_EQ(fx->cycleCountdown, 11025 - 9);
}

TEST_F(Engine, ResumeAlignsTheNextRegularCycleStart) {
    runSilence(100);
    fx->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    host.timeInfo.ppqPos = 3.0;  // 1 beat to the bar: 22050 samples, a whole cycle
    runSilence(22050 - 100);
    EXPECT_EQ(fx->cycleCountdown, 1);
    EXPECT_TRUE(fx->resyncPending);
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 0) << "22050 modulo the cycle";
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 22050);
}

// The distance to the bar is measured from the block's first sample even
// when the aligned cycle starts later in the block.
TEST_F(Engine, AlignmentInsideABlockCountsFromTheBlocksStart) {
    runSilence(100);
    fx->dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
    host.timeInfo.ppqPos = 3.5;  // half a beat to the bar: 11025 samples
    runSilence(fx->cycleCountdown - 50);
    ASSERT_EQ(fx->cycleCountdown, 50);
    ASSERT_TRUE(fx->resyncPending);
    run(100, [](int, int) { return 0.0f; });
    // The cycle started on the block's sample 49 with a countdown of 11025;
    // the block's last 50 samples have counted it down since.
    EXPECT_FALSE(fx->resyncPending);
    EXPECT_EQ(fx->cycleCountdown, 11025 - 50);
}

TEST_F(Engine, AlignmentWithoutACycleGridStartsTheNextCycleNextSample) {
    host.timeInfo.tempo = 1000.0;
    fx->setParameter(kRate, 1.0f);
    host.timeInfo.ppqPos = 1.5;
    host.timeInfo.flags |= kVstTransportChanged;
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 0);
    EXPECT_FALSE(fx->resyncPending);
    const std::vector<float> first = targets();
    host.timeInfo.flags &= ~kVstTransportChanged;
    runSilence(1);
    EXPECT_NE(targets(), first);
}

// The output equals a plain biquad run on the coefficients that were live
// at each sample, in the same order of evaluation and with the same flush.
TEST_F(Engine, OutputIsTheDifferenceEquation) {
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
        for (int c = 0; c < (kTestingMono ? 1 : 2); ++c) {
            const double y = reference[c].step(live, x[c]);
            ASSERT_EQ(out[c][0], float(y)) << "sample " << n << " channel " << c;
        }
    }
}

TEST_F(Engine, AccumulatingAndReplacingLeaveTheSameState) {
    VantrelEffect other(FakeHost::callback);
    other.seedRandom(1234);
    other.dispatcher(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    auto source = [](int c, int i) { return std::sin(0.01f * float(i) + float(c)); };

    run(2000, source, true);
    const std::vector<std::vector<float>> replaced = out;

    std::vector<std::vector<float>> acc(2, std::vector<float>(kMaxBlock, 0.25f));
    std::vector<std::vector<float>> ins(2, std::vector<float>(kMaxBlock));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2000; ++i) ins[c][i] = source(c, i);
    float* inPtrs[2] = {ins[0].data(), ins[1].data()};
    float* accPtrs[2] = {acc[0].data(), acc[1].data()};
    other.process(inPtrs, accPtrs, 2000);

    for (int c = 0; c < (kTestingMono ? 1 : 2); ++c)
        for (int i = 0; i < 2000; ++i) ASSERT_NEAR(acc[c][i], 0.25f + replaced[c][i], 1e-6f) << i;
    for (int c = 0; c < kMaxChannels; ++c) {
        EXPECT_EQ(fx->x1[c], other.x1[c]);
        EXPECT_EQ(fx->x2[c], other.x2[c]);
        EXPECT_EQ(fx->y1[c], other.y1[c]);
        EXPECT_EQ(fx->y2[c], other.y2[c]);
    }
    EXPECT_EQ(fx->cycleCountdown, other.cycleCountdown);
    for (int k = kA0; k <= kB2; ++k) EXPECT_EQ(fx->getParameter(k), other.getParameter(k));
}

TEST_F(Engine, TinyOutputsFlushToExactZero) {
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
        fx->x1[0] = fx->x2[0] = fx->y1[0] = fx->y2[0] = 0.0f;
        run(1, [&](int, int) { return c.input; });
        if (c.flushed) {
            EXPECT_EQ(out[0][0], 0.0f) << c.input;
            EXPECT_EQ(fx->y1[0], 0.0f) << "0 enters the output history";
        } else {
            // Kept as computed: an infinite result passes through.
            EXPECT_EQ(out[0][0], float(double(fx->getParameter(kA0)) * double(c.input))) << c.input;
            EXPECT_EQ(fx->y1[0], out[0][0]);
        }
    }
}

TEST_F(Engine, InPlaceBuffers) {
    VantrelEffect other(FakeHost::callback);
    other.seedRandom(1234);
    other.dispatcher(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    auto source = [](int c, int i) { return std::cos(0.003f * float(i * (c + 1))); };
    run(1000, source);
    std::vector<std::vector<float>> buffers(2, std::vector<float>(1000));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i) buffers[c][i] = source(c, i);
    float* ptrs[2] = {buffers[0].data(), buffers[1].data()};
    other.processReplacing(ptrs, ptrs, 1000);
    for (int c = 0; c < (kTestingMono ? 1 : 2); ++c)
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(buffers[c][i], out[c][i]);
}

TEST_F(Engine, Channels) {
    for (int i = 0; i < kMaxBlock; ++i) out[1][i] = 7.0f;
    run(3000, [](int, int i) { return std::sin(0.02f * float(i)); });
    if (kTestingMono) {
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[1][i], 7.0f) << "mono wrote the second output";
        EXPECT_EQ(fx->x1[1], 0.0f);
        EXPECT_EQ(fx->y1[1], 0.0f);
    } else {
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[0][i], out[1][i]) << "identical channels, identical outputs";
    }
}

// The mono build needs no second buffer at all: one-buffer arrays give what
// two-buffer arrays give.
TEST_F(Engine, MonoRunsOnOneBuffer) {
    if (!kTestingMono) GTEST_SKIP() << "stereo reads two buffers";
    VantrelEffect other(FakeHost::callback);
    other.seedRandom(1234);
    other.dispatcher(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    run(1000, [](int, int i) { return std::sin(0.02f * float(i)); });
    std::vector<float> single(in[0].begin(), in[0].begin() + 1000), singleOut(1000, 7.0f);
    float* ins[1] = {single.data()};
    float* outs[1] = {singleOut.data()};
    other.processReplacing(ins, outs, 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(singleOut[i], out[0][i]) << i;
}

TEST_F(Engine, SuspendDuringAGlideZeroesTheCoefficientsUntilTheNextCycle) {
    runSilence(100);
    fx->dispatcher(effMainsChanged, 0, 0, nullptr, 0.0f);
    runSilence(1);
    EXPECT_EQ(coefficients(), std::vector<float>(5, 0.0f));
    runSilence(22050 - 101);
    EXPECT_EQ(coefficients(), std::vector<float>(5, 0.0f));
    runSilence(1);  // the next cycle glides from 0
    EXPECT_EQ(std::vector<float>(fx->prevCoefficients, fx->prevCoefficients + 5), std::vector<float>(5, 0.0f));
}

TEST_F(Engine, BadBlocksAreHarmless) {
    fx->dispatcher(effSetSampleRate, 0, 0, nullptr, std::numeric_limits<float>::quiet_NaN());
    fx->processReplacing(nullptr, nullptr, 0);
    fx->processReplacing(nullptr, nullptr, -5);
    fx->processReplacing(nullptr, nullptr, 64);
    float* none[2] = {nullptr, nullptr};
    fx->processReplacing(none, none, 64);
    EXPECT_EQ(fx->cycleCountdown, 1) << "no sample processed";
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown, 22050) << "an unusable sample rate counts as 44100";
}

TEST(Random, UniformOverItsRange) {
    VantrelRandom random(7);
    int lowest = 1 << 20, highest = -1;
    double sum = 0;
    const int draws = 1 << 20;
    for (int i = 0; i < draws; ++i) {
        const int v = random.next();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
    EXPECT_NEAR(sum / draws, 16383.5, 100.0);
}

TEST(Random, EffectsBuiltTogetherMoveDifferently) {
    FakeHost host;
    VantrelEffect a(FakeHost::callback), b(FakeHost::callback);
    std::vector<float> buffer(4, 0.0f);
    float* io[2] = {buffer.data(), buffer.data()};
    a.processReplacing(io, io, 1);
    b.processReplacing(io, io, 1);
    EXPECT_NE(std::vector<float>(a.targetCoefficients, a.targetCoefficients + 5),
              std::vector<float>(b.targetCoefficients, b.targetCoefficients + 5));
}

}  // namespace
