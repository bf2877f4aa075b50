#include <gtest/gtest.h>

#include <limits>

#include "plugin_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr VstInt32 kAllValid = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;

VstTimeInfo record(double ppq, double barStart, double tempo = 120.0, VstInt32 numerator = 4,
                   VstInt32 flags = kAllValid, double sampleRate = 44100.0) {
    VstTimeInfo info{};
    info.ppqPos = ppq;
    info.barStartPos = barStart;
    info.tempo = tempo;
    info.timeSigNumerator = numerator;
    info.timeSigDenominator = 4;
    info.sampleRate = sampleRate;
    info.flags = flags;
    return info;
}

TEST(SamplesUntilNextBar, Table) {
    struct Case {
        const char* what;
        VstTimeInfo info;
        VstInt32 samples;
    };
    const Case cases[] = {
        {"2.5 beats to the bar", record(1.5, 0.0), 55125},
        {"on the bar", record(4.0, 4.0), 0},
        {"bars not valid: -5 beats wrap to 3", record(9.0, 123.0, 120.0, 4, kAllValid & ~kVstBarsValid), 66150},
        {"one bar before the bar start", record(4.0, 8.0), 88200},
        {"far before the bar start", record(4.0, 4000.5), 11025},
        {"far after the bar start", record(4001.0, 0.0), 66150},
        {"exact multiple of bars behind", record(8.0, 0.0), 0},
        {"6/8 counts six quarter notes", record(1.0, 0.0, 120.0, 6), 110250},
        {"numerator 0 counts four", record(1.0, 0.0, 120.0, 0), 66150},
        {"negative numerator counts four", record(1.0, 0.0, 120.0, -3), 66150},
        {"time signature not valid counts four", record(1.0, 0.0, 120.0, 6, kAllValid & ~kVstTimeSigValid), 66150},
        {"position not valid counts as 0", record(3.0, 0.0, 120.0, 4, kAllValid & ~kVstPpqPosValid), 0},
        {"no tempo flag", record(1.5, 0.0, 120.0, 4, kAllValid & ~kVstTempoValid), 0},
        {"tempo 0", record(1.5, 0.0, 0.0), 0},
        {"negative tempo", record(1.5, 0.0, -120.0), 0},
        {"NaN tempo", record(1.5, 0.0, kNaN), 0},
        {"NaN position", record(kNaN, 0.0), 0},
        {"infinite position", record(kInf, 0.0), 0},
        {"infinite bar start", record(1.0, -kInf), 0},
        {"NaN sample rate", record(1.5, 0.0, 120.0, 4, kAllValid, kNaN), 0},
        {"huge distance saturates", record(1.5, 0.0, 1e-12), 2147483647},
        {"huge sample rate saturates", record(1.5, 0.0, 120.0, 4, kAllValid, 1e300), 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(VantrelEffect::samplesUntilNextBar(&c.info), c.samples) << c.what;
    EXPECT_EQ(VantrelEffect::samplesUntilNextBar(nullptr), 0);
}

// The tempo decided at a block start, as beats per second.
class BlockTempo : public ::testing::Test {
protected:
    void SetUp() override {
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
    }
    float runEmptyBlock() {
        plugin.effect->processReplacing(plugin.effect, nullptr, nullptr, 0);
        return plugin.object().beatsPerSecond;
    }
    PluginUnderTest plugin;
};

TEST_F(BlockTempo, FollowsTheHostTempo) {
    plugin.host.timeInfo.tempo = 128.0;
    EXPECT_FLOAT_EQ(runEmptyBlock(), 128.0f / 60.0f);
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 1) << "a 0-sample block still decides the tempo";
    EXPECT_EQ(plugin.host.calls.back().value, 0x2E01);
}

TEST_F(BlockTempo, ParameterTempoAsksNothing) {
    plugin.effect->setParameter(plugin.effect, kTempo, 1.0f);
    plugin.host.calls.clear();
    EXPECT_FLOAT_EQ(runEmptyBlock(), 8.0f);
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 0);
    // A typed tempo below 39 bpm stands for that tempo.
    plugin.effect->setParameter(plugin.effect, kTempo, (20.0f - 39.0f) / 441.0f);
    EXPECT_NEAR(runEmptyBlock(), 20.0f / 60.0f, 1e-5);
}

TEST_F(BlockTempo, UnusableHostTempoRunsAt39) {
    struct Case {
        const char* what;
        double tempo;
        VstInt32 flags;
    };
    const Case cases[] = {{"no tempo flag", 120.0, kAllValid & ~kVstTempoValid},
                          {"tempo 0", 0.0, kAllValid},
                          {"negative tempo", -10.0, kAllValid},
                          {"NaN tempo", kNaN, kAllValid}};
    for (const Case& c : cases) {
        plugin.host.timeInfo.tempo = c.tempo;
        plugin.host.timeInfo.flags = c.flags;
        EXPECT_FLOAT_EQ(runEmptyBlock(), 0.65f) << c.what;
        EXPECT_EQ(plugin.text(effGetParamDisplay, kTempo), "auto") << c.what;
    }
}

TEST_F(BlockTempo, NoRecordRunsAt39AndDropsTheAlignment) {
    plugin.dispatch(effMainsChanged, 0, 1);
    ASSERT_TRUE(plugin.object().resyncPending);
    plugin.host.sendTimeInfo = false;
    EXPECT_FLOAT_EQ(runEmptyBlock(), 0.65f);
    EXPECT_FALSE(plugin.object().resyncPending);
}

TEST_F(BlockTempo, TransportChangeForcesAnAlignedCycle) {
    plugin.object().cycleCountdown = 500;
    plugin.host.timeInfo.flags |= kVstTransportChanged;
    runEmptyBlock();
    EXPECT_TRUE(plugin.object().resyncPending);
    EXPECT_EQ(plugin.object().cycleCountdown, 0);
    // Honoured even when the record's tempo is unusable.
    plugin.object().cycleCountdown = 500;
    plugin.object().resyncPending = false;
    plugin.host.timeInfo.flags &= ~kVstTempoValid;
    runEmptyBlock();
    EXPECT_TRUE(plugin.object().resyncPending);
    EXPECT_EQ(plugin.object().cycleCountdown, 0);
}

TEST_F(BlockTempo, ResumeRequestsAlignmentThatParameterTempoClears) {
    plugin.dispatch(effMainsChanged, 0, 1);
    runEmptyBlock();
    EXPECT_TRUE(plugin.object().resyncPending) << "host-tempo blocks keep the request";
    plugin.effect->setParameter(plugin.effect, kTempo, 0.5f);
    runEmptyBlock();
    EXPECT_FALSE(plugin.object().resyncPending);
}

TEST(TempoWithoutTimeInfo, ZeroMeans39) {
    PluginUnderTest plugin;
    plugin.host.canDo.clear();
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    plugin.effect->setParameter(plugin.effect, kTempo, 0.0f);
    plugin.host.calls.clear();
    plugin.effect->processReplacing(plugin.effect, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(plugin.object().beatsPerSecond, 0.65f);
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 0);
}

}  // namespace
