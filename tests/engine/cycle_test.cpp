// Cycles and glides of the engine: lengths, the straight-line glide, the
// targets drawn per cycle, extreme settings and bad blocks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine_fixture.h"

namespace {

using Cycles = EngineTest;

TEST_F(Cycles, WorkedExampleOneCyclePerBeat) {
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 22050);
    EXPECT_EQ(fx->glideLength(), 661);
    EXPECT_EQ(coefficients(), std::vector<float>(kNumCoefficients, vantrel::kDefaultCoefficient))
        << "the first glide step gives the previous values";
    const std::vector<float> firstTargets = targets();
    for (float t : firstTargets) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }

    runSilence(660);  // samples 2..661
    EXPECT_NE(coefficients(), firstTargets);
    runSilence(1);  // sample 662
    EXPECT_EQ(coefficients(), firstTargets) << "targets reached on the cycle's 662nd sample";

    fx->takeCoefficientsMoved();
    runSilence(22050 - 662);  // to the cycle's last sample
    EXPECT_EQ(coefficients(), firstTargets);
    EXPECT_FALSE(fx->takeCoefficientsMoved()) << "coefficients rest between glides";
    EXPECT_EQ(targets(), firstTargets);

    runSilence(1);  // sample 22051 starts the next cycle
    EXPECT_TRUE(fx->takeCoefficientsMoved());
    EXPECT_EQ(previous(), firstTargets);
    EXPECT_NE(targets(), firstTargets);
    EXPECT_EQ(fx->cycleCountdown(), 22050);
}

// The glide as a host hears it: at each sample of the smoothing every
// coefficient moves from its previous value towards its target, never back
// and never past it, keeping close to the straight line between them; it
// reaches the target exactly at the smoothing's last sample and holds it
// until the next cycle. Each step reports moved coefficients.
TEST_F(Cycles, GlideMovesMonotonicallyToItsTargetAndHolds) {
    fx->setParameter(kA2, 0.125f);
    runSilence(1);
    const int32_t length = fx->glideLength();
    ASSERT_EQ(length, 661);
    const int32_t countdown = fx->cycleCountdown();  // after the cycle's first sample
    const std::vector<float> prev = previous();
    const std::vector<float> target = targets();
    std::vector<float> last = coefficients();
    for (int32_t done = 1; done <= length; ++done) {
        fx->takeCoefficientsMoved();
        runSilence(1);
        ASSERT_TRUE(fx->takeCoefficientsMoved()) << "sample " << done;
        const std::vector<float> now = coefficients();
        for (int k = 0; k < kNumCoefficients; ++k) {
            SCOPED_TRACE("coefficient " + std::to_string(k) + " after " + std::to_string(done) + " of " +
                         std::to_string(length));
            const float low = std::min(prev[k], target[k]), high = std::max(prev[k], target[k]);
            ASSERT_GE(now[k], low);
            ASSERT_LE(now[k], high);
            if (target[k] >= prev[k])
                ASSERT_GE(now[k], last[k]);
            else
                ASSERT_LE(now[k], last[k]);
            const double line = prev[k] + (double(target[k]) - prev[k]) * done / length;
            ASSERT_NEAR(now[k], line, 1e-6);
        }
        last = now;
    }
    EXPECT_EQ(coefficients(), target) << "the target is reached at the smoothing's end";
    fx->takeCoefficientsMoved();
    runSilence(countdown - 1 - length);  // to the cycle's last sample
    EXPECT_EQ(coefficients(), target) << "held until the next cycle";
    EXPECT_FALSE(fx->takeCoefficientsMoved());
    runSilence(1);
    EXPECT_EQ(previous(), target) << "the next cycle glides on from the target";
}

// The same seed gives the same output and the same coefficients, sample for
// sample; another seed gives another.
TEST_F(Cycles, SameSeedSameOutput) {
    const auto play = [this](uint64_t seed) {
        restart();
        fx->seed(seed);
        std::vector<float> played;
        for (int block = 0; block < 12; ++block) {
            run(4096, [](int c, int i) { return 0.5f * std::sin(0.01f * float(i + 7 * c)); });
            for (int c = 0; c < kTestChannels; ++c) played.insert(played.end(), out[c].begin(), out[c].end());
            const std::vector<float> now = coefficients();
            played.insert(played.end(), now.begin(), now.end());
        }
        return played;
    };
    const std::vector<float> first = play(kTestSeed);
    EXPECT_EQ(play(kTestSeed), first);
    EXPECT_NE(play(kTestSeed + 1), first);
}

// Each cycle start draws exactly five numbers, in the order a0..b2, each
// scaled by the single-precision 1/32767.
TEST_F(Cycles, TargetsAreFiveScaledDrawsInOrder) {
    vantrel::Random same(kTestSeed);
    fx->setParameter(kRate, rateValueFor("infinity"));  // a cycle every 7 samples
    for (int cycle = 0; cycle < 4; ++cycle) {
        runSilence(cycle == 0 ? 1 : 7);
        for (int k = 0; k < kNumCoefficients; ++k)
            ASSERT_EQ(fx->targetCoefficients()[k], float(same.next()) * 3.0518509e-5f)
                << "cycle " << cycle << " k " << k;
    }
}

// The cycle is measured at the sample rate the host set on the engine; the
// transport's own rate plays no part. Unusable rates count as 44100.
TEST_F(Cycles, CycleLengthFollowsTheEnginesSampleRate) {
    transport.sampleRate = 96000.0;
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
        restart();
        fx->setSampleRate(c.rate);
        runSilence(1);
        EXPECT_EQ(fx->cycleCountdown(), c.cycle) << c.rate;
    }
}

TEST_F(Cycles, CycleAndGlideLengths) {
    struct Case {
        const char* rate;
        double hostTempo;
        float smoothing;
        int32_t cycle;
        int32_t glide;  // glideLength
    };
    const Case cases[] = {
        {"1", 120.0, 0.03f, 22050, 661},
        {"1/6", 120.0, 0.03f, 132299, 3968},
        {"1/3", 120.0, 0.03f, 66149, 1984},
        {"2/3", 120.0, 0.03f, 33074, 992},
        {"infinity", 120.0, 0.03f, 7, 1},
        {"1", 128.0, 0.03f, 20671, 620},
        {"1", 120.0, 0.0f, 22050, 1},
        {"1", 120.0, 1.0f, 22050, 22050},
        {"1", 120.0, 1e30f, 22050, 2147483647},
        // Fewer samples per beat than the rate's factor: every sample starts a cycle.
        {"infinity", 1000.0, 0.03f, 0, 1},
    };
    for (const Case& c : cases) {
        restart();
        transport.tempoBpm = c.hostTempo;
        fx->setParameter(kRate, rateValueFor(c.rate));
        fx->setParameter(kSmoothing, c.smoothing);
        runSilence(1);
        EXPECT_EQ(fx->cycleCountdown(), c.cycle) << c.rate << " at " << c.hostTempo;
        EXPECT_EQ(fx->glideLength(), c.glide) << c.rate << " smoothing " << c.smoothing;
    }
}

TEST_F(Cycles, ExtremeTempoParametersNeverStall) {
    // Host-set tempo values: a tempo of about 0, negative, NaN and huge.
    for (float tempo :
         {vantrel::tempoValueFromBpm(0.0), -1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        restart();
        fx->setParameter(kTempo, tempo);
        run(64, [](int c, int i) { return std::sin(0.1f * float(i + c)); });
        for (int i = 0; i < 64; ++i) ASSERT_TRUE(std::isfinite(out[0][i])) << tempo << " sample " << i;
        // No cycle of a sample or more fits: every sample starts one.
        EXPECT_LE(fx->cycleCountdown(), 0) << tempo;
        const std::vector<float> before = targets();
        runSilence(1);
        EXPECT_NE(targets(), before) << tempo;
        for (float c : coefficients()) EXPECT_FALSE(std::isnan(c)) << tempo;
    }
}

TEST_F(Cycles, NegativeSmoothingNeverGlides) {
    fx->setParameter(kSmoothing, -2.0f);
    runSilence(1);
    EXPECT_TRUE(fx->coefficientsMovedPending());
    const std::vector<float> defaults(kNumCoefficients, vantrel::kDefaultCoefficient);
    EXPECT_EQ(coefficients(), defaults);
    runSilence(30000);
    EXPECT_EQ(coefficients(), defaults) << "targets drawn but never reached";
}

TEST_F(Cycles, ZeroSmoothingJumpsOnTheFirstSampleOnly) {
    fx->setParameter(kSmoothing, 0.0f);
    runSilence(1);
    EXPECT_EQ(coefficients(), targets());
    fx->takeCoefficientsMoved();
    runSilence(1);
    EXPECT_FALSE(fx->coefficientsMovedPending());
}

TEST_F(Cycles, SuspendDuringAGlideZeroesTheCoefficientsUntilTheNextCycle) {
    const std::vector<float> zeros(kNumCoefficients, 0.0f);
    runSilence(100);
    fx->suspend();
    runSilence(1);
    EXPECT_EQ(coefficients(), zeros);
    runSilence(22050 - 101);
    EXPECT_EQ(coefficients(), zeros);
    runSilence(1);  // the next cycle glides from 0
    EXPECT_EQ(previous(), zeros);
}

TEST_F(Cycles, BadBlocksAreHarmless) {
    fx->setSampleRate(std::numeric_limits<float>::quiet_NaN());
    fx->process(hostTransport(), nullptr, nullptr, 0, true);
    fx->process(hostTransport(), nullptr, nullptr, -5, true);
    fx->process(hostTransport(), nullptr, nullptr, 64, true);
    float* none[2] = {nullptr, nullptr};
    fx->process(hostTransport(), none, none, 64, true);
    EXPECT_EQ(fx->cycleCountdown(), 1) << "no sample processed";
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 22050) << "an unusable sample rate counts as 44100";
}

// A new engine is in its construction state: a cycle at the first sample,
// nothing moved, no alignment asked, an empty filter history.
TEST(EngineState, Construction) {
    const auto fx = makeEngine();
    EXPECT_EQ(fx->cycleCountdown(), 1);
    EXPECT_EQ(fx->glideLength(), 1);
    EXPECT_FALSE(fx->coefficientsMovedPending());
    EXPECT_FALSE(fx->alignmentPending());
    EXPECT_EQ(fx->channels(), kTestChannels);
    for (int c = 0; c < vantrel::kMaxChannels; ++c) {
        const vantrel::FilterHistory h = fx->history(c);
        EXPECT_EQ(h.x1 + h.x2 + h.y1 + h.y2, 0.0f) << c;
    }
}

}  // namespace
