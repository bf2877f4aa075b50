// Bar alignment of the engine's cycles: the distance to the next bar line
// from a transport record, and the cycles that a transport change or a
// resume aligns.
#include <limits>

#include "engine_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Valid {
    bool tempo = true, position = true, bars = true, timeSig = true;
};

vantrel::Transport record(double ppq, double barStart, double tempo = 120.0, int32_t numerator = 4, Valid valid = {},
                          double sampleRate = 44100.0) {
    vantrel::Transport t;
    t.positionQuarters = ppq;
    t.barStartQuarters = barStart;
    t.tempoBpm = tempo;
    t.timeSigNumerator = numerator;
    t.timeSigDenominator = 4;
    t.sampleRate = sampleRate;
    t.tempoValid = valid.tempo;
    t.positionValid = valid.position;
    t.barStartValid = valid.bars;
    t.timeSigValid = valid.timeSig;
    return t;
}

constexpr Valid kNoBars{true, true, false, true};
constexpr Valid kNoTimeSig{true, true, true, false};
constexpr Valid kNoPosition{true, false, true, true};
constexpr Valid kNoTempo{false, true, true, true};

TEST(SamplesUntilNextBar, Table) {
    struct Case {
        const char* what;
        vantrel::Transport transport;
        int32_t samples;
    };
    const Case cases[] = {
        {"2.5 beats to the bar", record(1.5, 0.0), 55125},
        {"on the bar", record(4.0, 4.0), 0},
        {"bars not valid: -5 beats wrap to 3", record(9.0, 123.0, 120.0, 4, kNoBars), 66150},
        {"one bar before the bar start", record(4.0, 8.0), 88200},
        {"far before the bar start", record(4.0, 4000.5), 11025},
        {"far after the bar start", record(4001.0, 0.0), 66150},
        {"exact multiple of bars behind", record(8.0, 0.0), 0},
        {"6/8 counts six quarter notes", record(1.0, 0.0, 120.0, 6), 110250},
        {"numerator 0 counts four", record(1.0, 0.0, 120.0, 0), 66150},
        {"negative numerator counts four", record(1.0, 0.0, 120.0, -3), 66150},
        {"time signature not valid counts four", record(1.0, 0.0, 120.0, 6, kNoTimeSig), 66150},
        {"position not valid counts as 0", record(3.0, 0.0, 120.0, 4, kNoPosition), 0},
        {"no tempo flag", record(1.5, 0.0, 120.0, 4, kNoTempo), 0},
        {"tempo 0", record(1.5, 0.0, 0.0), 0},
        {"negative tempo", record(1.5, 0.0, -120.0), 0},
        {"NaN tempo", record(1.5, 0.0, kNaN), 0},
        {"NaN position", record(kNaN, 0.0), 0},
        {"infinite position", record(kInf, 0.0), 0},
        {"infinite bar start", record(1.0, -kInf), 0},
        {"NaN sample rate", record(1.5, 0.0, 120.0, 4, {}, kNaN), 0},
        {"huge distance saturates", record(1.5, 0.0, 1e-12), 2147483647},
        {"huge sample rate saturates", record(1.5, 0.0, 120.0, 4, {}, 1e300), 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(vantrel::samplesUntilNextBar(&c.transport), c.samples) << c.what;
    EXPECT_EQ(vantrel::samplesUntilNextBar(nullptr), 0);
}

using Alignment = EngineTest;

TEST_F(Alignment, BarAlignment) {
    // 2.5 beats to the bar at 120 bpm: 55125 samples, modulo the 22050-sample cycle.
    transport.positionQuarters = 1.5;
    transport.barStartQuarters = 0.0;
    transport.transportChanged = true;
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 11025);
    EXPECT_EQ(fx->glideLength(), 330);  // trunc(11025 x 0.03f)
    EXPECT_FALSE(fx->alignmentPending());
}

TEST_F(Alignment, TransportChangeStartsACycleOnTheBlocksFirstSample) {
    runSilence(5000);
    const std::vector<float> before = targets();
    transport.positionQuarters = 1.5;
    transport.transportChanged = true;
    runSilence(10);
    EXPECT_NE(targets(), before);
    EXPECT_EQ(fx->cycleCountdown(), 11025 - 9);
}

TEST_F(Alignment, ResumeAlignsTheNextRegularCycleStart) {
    runSilence(100);
    fx->resume();
    transport.positionQuarters = 3.0;  // 1 beat to the bar: 22050 samples, a whole cycle
    runSilence(22050 - 100);
    EXPECT_EQ(fx->cycleCountdown(), 1);
    EXPECT_TRUE(fx->alignmentPending());
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 0) << "22050 modulo the cycle";
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 22050);
}

// The distance to the bar is measured from the block's first sample even
// when the aligned cycle starts later in the block.
TEST_F(Alignment, AlignmentInsideABlockCountsFromTheBlocksStart) {
    runSilence(100);
    fx->resume();
    transport.positionQuarters = 3.5;  // half a beat to the bar: 11025 samples
    runSilence(fx->cycleCountdown() - 50);
    ASSERT_EQ(fx->cycleCountdown(), 50);
    ASSERT_TRUE(fx->alignmentPending());
    run(100, [](int, int) { return 0.0f; });
    // The cycle started on the block's sample 49 with a countdown of 11025;
    // the block's last 50 samples have counted it down since.
    EXPECT_FALSE(fx->alignmentPending());
    EXPECT_EQ(fx->cycleCountdown(), 11025 - 50);
}

TEST_F(Alignment, AlignmentWithoutACycleGridStartsTheNextCycleNextSample) {
    transport.tempoBpm = 1000.0;
    fx->setParameter(kRate, 1.0f);
    transport.positionQuarters = 1.5;
    transport.transportChanged = true;
    runSilence(1);
    EXPECT_EQ(fx->cycleCountdown(), 0);
    EXPECT_FALSE(fx->alignmentPending());
    const std::vector<float> first = targets();
    transport.transportChanged = false;
    runSilence(1);
    EXPECT_NE(targets(), first);
}

// A transport change asks for an aligned cycle at once, even from a record
// without a usable tempo; a block without a record drops the request.
TEST_F(Alignment, TransportChangeForcesAnAlignedCycle) {
    runSilence(1);
    ASSERT_EQ(fx->cycleCountdown(), 22050);
    transport.transportChanged = true;
    fx->process(hostTransport(), nullptr, nullptr, 0, true);
    EXPECT_TRUE(fx->alignmentPending());
    EXPECT_EQ(fx->cycleCountdown(), 0);

    restart();
    runSilence(1);
    transport.tempoValid = false;
    fx->process(hostTransport(), nullptr, nullptr, 0, true);
    EXPECT_TRUE(fx->alignmentPending());
    EXPECT_EQ(fx->cycleCountdown(), 0);

    fx->process(nullptr, nullptr, nullptr, 0, true);
    EXPECT_FALSE(fx->alignmentPending());
}

}  // namespace
