// The editor as the real plug-in builds it, through the AEffect record: the
// rate table's labels, the tempo the host provides or not, the automation
// messages of the user's edits, and the coefficients moved by running audio.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

TEST_F(PluginEditorTest, OpensShowingTheDefaults) {
    open();
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), vantrel::kDefaultRate);
    EXPECT_EQ(shown(kRateDisplayView), "1");
    EXPECT_FLOAT_EQ(slider(kSmoothingSliderView).getValue(), vantrel::kDefaultSmoothing);
    EXPECT_EQ(shown(kSmoothingDisplayView), "3.0 %");
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i)
        EXPECT_EQ(slider(i).getValue(), vantrel::kDefaultCoefficient);
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.0f);
}

TEST_F(PluginEditorTest, OpensAt120BpmWhenTheHostSendsNoTime) {
    build(false);
    open();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
    EXPECT_FLOAT_EQ(slider(kTempoSliderView).getValue(), kTempo120);
}

TEST_F(PluginEditorTest, RateDisplayAtTheEndsOfTheTable) {
    const struct {
        float value;
        const char* label;
    } cases[] = {{0.996f, "infinity"}, {1.5f, "infinity"}, {-1.0f, "1/6"}, {NAN, "1/6"}, {0.25f, "2/3"}};
    for (const auto& c : cases) {
        hostSets(kRate, c.value);
        open();
        EXPECT_EQ(shown(kRateDisplayView), c.label) << c.value;
        host->dispatch(effEditClose);
    }
}

// The rate display is redrawn only when its value changes, so it must start
// from the rate the effect has: opened at another rate, a later change to 0
// still shows the first label.
TEST_F(PluginEditorTest, RateDisplayFollowsAChangeToZeroAfterOpeningElsewhere) {
    hostSets(kRate, 0.5f);
    open();
    EXPECT_EQ(shown(kRateDisplayView), "5");
    hostSets(kRate, 0.0f);
    idle();
    EXPECT_EQ(shown(kRateDisplayView), "1/6");
}

TEST_F(PluginEditorTest, RateSliderEndsShowTheTableEnds) {
    open();
    const CRect track = slider(kRateSliderView).getViewSize();
    dragHandle(kRateSliderView, CPoint(track.right + 50, track.top));
    EXPECT_EQ(shown(kRateDisplayView), "infinity");
    EXPECT_EQ(parameter(kRate), 1.0f);
    dragHandle(kRateSliderView, CPoint(track.left - 50, track.top));
    EXPECT_EQ(shown(kRateDisplayView), "1/6");
    EXPECT_EQ(parameter(kRate), 0.0f);
    // Every change reached the host, the last ones being the two ends.
    const std::vector<Automation> sent = host->automations();
    ASSERT_GE(sent.size(), 2u);
    for (const Automation& a : sent) EXPECT_EQ(a.index, kRate);
    EXPECT_EQ(sent.back().value, 0.0f);
}

// One automation message per value, nothing for a gesture's begin and end.
TEST_F(PluginEditorTest, ADragSendsOneAutomationPerMove) {
    open();
    const CPoint from = centreOf(slider(kSmoothingSliderView).handleRect());
    frame().mouseDown(from, kLButton);
    EXPECT_TRUE(host->automations().empty());
    for (int step = 1; step <= 3; ++step) frame().mouseMoved(CPoint(from.h + 10 * step, from.v), kLButton);
    frame().mouseUp(CPoint(from.h + 30, from.v), 0);
    idle();
    const std::vector<Automation> sent = host->automations();
    ASSERT_EQ(sent.size(), 3u);
    for (const Automation& a : sent) EXPECT_EQ(a.index, kSmoothing);
    EXPECT_LT(sent[0].value, sent[1].value);
    EXPECT_LT(sent[1].value, sent[2].value);
    EXPECT_EQ(sent.back().value, parameter(kSmoothing));
}

// The window closed mid-drag, by effEditClose or by effClose with the editor
// open: the drag ends with the window (VST 2 hosts hear only the values),
// and a reopened editor drags afresh.
TEST_F(PluginEditorTest, ClosingMidDragEndsTheDrag) {
    for (const bool closeThePlugin : {false, true}) {
        build();
        open();
        const CPoint from = centreOf(slider(kSmoothingSliderView).handleRect());
        frame().mouseDown(from, kLButton);
        frame().mouseMoved(CPoint(from.h + 10, from.v), kLButton);
        ASSERT_EQ(host->automations().size(), 1u) << closeThePlugin;
        if (closeThePlugin) {
            host.reset();  // effClose, the window still open
            continue;
        }
        host->dispatch(effEditClose);
        open();
        EXPECT_EQ(frame().getMouseTracker(), nullptr);
        frame().mouseMoved(CPoint(from.h + 30, from.v), kLButton);
        EXPECT_EQ(host->automations().size(), 1u) << "no drag survives the window";
        const CPoint now = centreOf(slider(kSmoothingSliderView).handleRect());
        frame().mouseDown(now, kLButton);
        frame().mouseMoved(CPoint(now.h + 10, now.v), kLButton);
        frame().mouseUp(CPoint(now.h + 10, now.v), 0);
        EXPECT_EQ(host->automations().size(), 2u);
    }
}

TEST_F(PluginEditorTest, TypingATempoSendsOneAutomation) {
    open();
    hostSets(kTempo, 0.5f);
    idle();
    typeTempo("120");
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
    EXPECT_FLOAT_EQ(parameter(kTempo), kTempo120);
    const std::vector<Automation> sent = host->automations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].index, kTempo);
    EXPECT_EQ(sent[0].value, parameter(kTempo));
    host->clearAutomations();
    typeTempo("abc");
    EXPECT_STREQ(tempoField().getText(), "bad");
    EXPECT_TRUE(host->automations().empty());
}

TEST_F(PluginEditorTest, RunningAudioMovesTheCoefficientSliders) {
    open();
    host->dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host->dispatch(effMainsChanged, 0, 1);
    constexpr int kFrames = 512;
    std::vector<float> left(kFrames, 0.1f), right(kFrames, 0.1f);
    float* channels[] = {left.data(), right.data()};
    // A few beats at 120 bpm: several cycles of one beat.
    bool moved = false;
    for (int block = 0; block < 200; ++block) {
        host->effect()->processReplacing(host->effect(), channels, channels, kFrames);
        host->timeInfo.samplePos += kFrames;
        host->timeInfo.ppqPos += kFrames / 22050.0;
        host->timeInfo.flags &= ~kVstTransportChanged;
        idle();
        for (int32_t index = kA0; index <= kB2; ++index) {
            EXPECT_EQ(slider(coefficientView(index)).getValue(), parameter(index));
            if (slider(coefficientView(index)).getValue() != vantrel::kDefaultCoefficient) moved = true;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(host->automations().empty());
}

// Automation and audio on their own threads while the editor idles: no
// control is touched off the editor's thread (ThreadSanitizer sees every
// access), and once both stop one idle shows the last values.
TEST_F(PluginEditorTest, AutomationAndAudioWhileTheEditorIdles) {
    open();
    host->dispatch(effMainsChanged, 0, 1);
    std::atomic<bool> stop{false};
    std::thread automation([this] { automateEveryParameter(); });
    std::thread audio([this, &stop] {
        std::vector<float> samples(256, 0.1f);
        float* channels[] = {samples.data(), samples.data()};
        while (!stop.load()) host->effect()->processReplacing(host->effect(), channels, channels, 256);
    });
    for (int i = 0; i < 300; ++i) idle();
    automation.join();
    stop.store(true);
    audio.join();
    idle();
    expectAutomationEndShown("infinity");
}

TEST(PluginEditorLifetime, DeletingThePluginWithTheEditorOpenFreesEverything) {
    const int before = CBitmap::liveCount();
    {
        EditorHost host;
        ASSERT_NE(host.effect(), nullptr);
        ASSERT_EQ(host.dispatch(effEditOpen), 1);
        host.dispatch(effEditIdle);
        EXPECT_EQ(CBitmap::liveCount(), before + 6);
    }  // effClose with the window up
    EXPECT_EQ(CBitmap::liveCount(), before);
}

}  // namespace
}  // namespace editor_test
