#include <gtest/gtest.h>

#include <limits>

#include "plugin_fixture.h"
#include "tests/support/host_values.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The tempo of a tempo value of 0: 39 bpm.
constexpr float k39BpmBeatsPerSecond = vantrel::kTempoMinBpm / 60.0f;
constexpr VstInt32 kAllValid = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;

// The VST 2 record's flags reach the bar distance exactly: each field counts
// only with its flag, the sample rate always.
TEST(SamplesUntilNextBar, FromTheVst2Record) {
    struct Case {
        const char* what;
        VstInt32 flags;
        VstInt32 samples;
    };
    const Case cases[] = {
        {"all valid: 2.5 beats to the bar", kAllValid, 55125},
        {"bars not valid: the bar starts at 0 still", kAllValid & ~kVstBarsValid, 55125},
        {"position not valid counts as 0", kAllValid & ~kVstPpqPosValid, 0},
        {"time signature not valid counts four", kAllValid & ~kVstTimeSigValid, 55125},
        {"no tempo flag", kAllValid & ~kVstTempoValid, 0},
    };
    for (const Case& c : cases) {
        VstTimeInfo info = vantrel::testsupport::playingTimeInfo();
        info.ppqPos = 1.5;
        info.flags = c.flags;
        EXPECT_EQ(VantrelEffect::samplesUntilNextBar(&info), c.samples) << c.what;
    }
    VstTimeInfo sixEight = vantrel::testsupport::playingTimeInfo(48000.0);
    sixEight.ppqPos = 1.0;
    sixEight.timeSigNumerator = 6;
    EXPECT_EQ(VantrelEffect::samplesUntilNextBar(&sixEight), 120000) << "5 beats at 48000 Hz";
    sixEight.flags &= ~kVstTimeSigValid;
    EXPECT_EQ(VantrelEffect::samplesUntilNextBar(&sixEight), 72000) << "without its flag 6/8 counts four";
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
        return plugin.engine().beatsPerSecond();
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
    plugin.host.clearCalls();
    EXPECT_FLOAT_EQ(runEmptyBlock(), vantrel::kTempoMaxBpm / 60.0f);
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 0);
    // A typed tempo below 39 bpm stands for that tempo.
    plugin.effect->setParameter(plugin.effect, kTempo, vantrel::tempoValueFromBpm(20.0));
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
        EXPECT_FLOAT_EQ(runEmptyBlock(), k39BpmBeatsPerSecond) << c.what;
        EXPECT_EQ(plugin.text(effGetParamDisplay, kTempo), "auto") << c.what;
    }
}

TEST_F(BlockTempo, NoRecordRunsAt39AndDropsTheAlignment) {
    plugin.dispatch(effMainsChanged, 0, 1);
    ASSERT_TRUE(plugin.engine().alignmentPending());
    plugin.host.timeAnswer = nullptr;
    EXPECT_FLOAT_EQ(runEmptyBlock(), k39BpmBeatsPerSecond);
    EXPECT_FALSE(plugin.engine().alignmentPending());
}

TEST_F(BlockTempo, TransportChangeForcesAnAlignedCycle) {
    float silence[2] = {};
    float* io[2] = {silence, silence + 1};
    plugin.effect->processReplacing(plugin.effect, io, io, 1);
    ASSERT_GT(plugin.engine().cycleCountdown(), 0);
    plugin.host.timeInfo.flags |= kVstTransportChanged;
    runEmptyBlock();
    EXPECT_TRUE(plugin.engine().alignmentPending());
    EXPECT_EQ(plugin.engine().cycleCountdown(), 0);
    // Honoured even when the record's tempo is unusable.
    plugin.host.timeInfo.flags &= ~kVstTransportChanged;
    plugin.effect->processReplacing(plugin.effect, io, io, 1);
    plugin.effect->processReplacing(plugin.effect, io, io, 1);
    ASSERT_GT(plugin.engine().cycleCountdown(), 0);
    plugin.host.timeInfo.flags = (plugin.host.timeInfo.flags | kVstTransportChanged) & ~kVstTempoValid;
    runEmptyBlock();
    EXPECT_TRUE(plugin.engine().alignmentPending());
    EXPECT_EQ(plugin.engine().cycleCountdown(), 0);
}

TEST_F(BlockTempo, ResumeRequestsAlignmentThatParameterTempoClears) {
    plugin.dispatch(effMainsChanged, 0, 1);
    runEmptyBlock();
    EXPECT_TRUE(plugin.engine().alignmentPending()) << "host-tempo blocks keep the request";
    plugin.effect->setParameter(plugin.effect, kTempo, 0.5f);
    runEmptyBlock();
    EXPECT_FALSE(plugin.engine().alignmentPending());
}

TEST(TempoWithoutTimeInfo, ZeroMeans39) {
    PluginUnderTest plugin;
    plugin.host.clearCanDo();
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    plugin.effect->setParameter(plugin.effect, kTempo, 0.0f);
    plugin.host.clearCalls();
    plugin.effect->processReplacing(plugin.effect, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(plugin.engine().beatsPerSecond(), k39BpmBeatsPerSecond);
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 0);
}

}  // namespace
