// How the editor over the fake controller follows changes that do not come
// from its own controls: the host's parameter changes (from any thread), the
// coefficients' flag, and its open and closed states.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

TEST_F(EditorTest, HostChangesWhileClosedShowAtTheNextOpen) {
    open();
    close();
    EXPECT_EQ(editor().getFrame(), nullptr);
    EXPECT_FALSE(editor().isOpen());
    hostSets(kTempo, 0.5f);
    hostSets(kRate, 1.0f);
    EXPECT_FALSE(editor().hasPendingChanges());
    idle();
    open();
    EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), rateText(1.0f));
}

TEST_F(EditorTest, HostChangesMoveTheMatchingControl) {
    open();
    hostSets(kRate, 0.5f);
    hostSets(kSmoothing, 0.25f);
    hostSets(kB1, 0.75f);
    EXPECT_TRUE(editor().hasPendingChanges());
    idle();
    EXPECT_FALSE(editor().hasPendingChanges());
    EXPECT_EQ(slider(kRateSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), rateText(0.5f));
    EXPECT_EQ(slider(kSmoothingSliderView).getValue(), 0.25f);
    EXPECT_EQ(shown(kSmoothingDisplayView), "25.0 %");
    EXPECT_EQ(slider(coefficientView(kB1)).getValue(), 0.75f);
    EXPECT_EQ(slider(coefficientView(kA0)).getValue(), 0.5f);
    EXPECT_TRUE(controller->edits().empty());
}

// The controls follow at idle, not at the host's call, on any thread.
TEST_F(EditorTest, HostChangesOnTheEditorsThreadWaitForTheIdle) {
    open();
    hostSets(kRate, 0.5f);
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), vantrel::kDefaultRate);
    idle();
    EXPECT_EQ(slider(kRateSliderView).getValue(), 0.5f);
}

TEST_F(EditorTest, IndicesOutsideTheParametersPostNothing) {
    open();
    ASSERT_FALSE(editor().hasPendingChanges());
    for (VstInt32 index : {VstInt32(kNumParams), VstInt32(-1), VstInt32(1000)}) {
        hostSets(index, 0.9f);
        EXPECT_FALSE(editor().hasPendingChanges()) << index;
    }
    idle();
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), vantrel::kDefaultRate);
    EXPECT_STREQ(tempoField().getText(), "auto");
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i) EXPECT_EQ(slider(i).getValue(), 0.5f);
}

TEST_F(EditorTest, CoefficientSlidersFollowTheAudioOnlyWhenFlagged) {
    open();
    // The audio code writes the coefficients without telling the editor.
    controller->store(kA0, 0.9f);
    controller->store(kB2, 0.1f);
    idle();
    EXPECT_EQ(slider(coefficientView(kA0)).getValue(), 0.5f);
    controller->coefficientsMoved.store(true);
    idle();
    EXPECT_EQ(slider(coefficientView(kA0)).getValue(), 0.9f);
    EXPECT_EQ(slider(coefficientView(kB2)).getValue(), 0.1f);
    EXPECT_FALSE(controller->coefficientsMoved.load());
    EXPECT_TRUE(controller->edits().empty());
}

TEST_F(EditorTest, FlagStaysSetWhileClosed) {
    controller->coefficientsMoved.store(true);
    idle();
    EXPECT_TRUE(controller->coefficientsMoved.load());
    controller->store(kA1, 0.2f);
    open();
    EXPECT_FALSE(controller->coefficientsMoved.load());
    EXPECT_EQ(slider(coefficientView(kA1)).getValue(), 0.2f);
}

TEST_F(EditorTest, ChangesFromAnotherThreadReachTheControlsAtIdle) {
    open();
    std::thread automation([this] {
        hostSets(kRate, 1.0f);
        hostSets(kTempo, 0.5f);
        hostSets(kA2, 0.25f);
        hostSets(kNumParams, 0.5f);
    });
    automation.join();
    EXPECT_EQ(parameter(kRate), 1.0f);
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), vantrel::kDefaultRate);
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(slider(coefficientView(kA2)).getValue(), 0.5f);
    idle();
    EXPECT_EQ(slider(kRateSliderView).getValue(), 1.0f);
    EXPECT_EQ(shown(kRateDisplayView), rateText(1.0f));
    EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
    EXPECT_EQ(slider(coefficientView(kA2)).getValue(), 0.25f);
}

// Host changes and the coefficients' flag from two threads while the editor
// idles: no control is touched off the editor's thread (ThreadSanitizer sees
// every access), and once both stop one idle shows the last values.
TEST_F(EditorTest, ChangesAndMovesFromOtherThreadsWhileTheEditorIdles) {
    open();
    std::atomic<bool> stop{false};
    std::thread automation([this] { automateEveryParameter(); });
    std::thread audio([this, &stop] {
        for (int i = 0; !stop.load(); ++i) {
            controller->store(kA0 + i % kNumCoefficients, float(i % 7) / 7.0f);
            controller->coefficientsMoved.store(true);
        }
    });
    for (int i = 0; i < 300; ++i) idle();
    automation.join();
    stop.store(true);
    audio.join();
    idle();
    expectAutomationEndShown(rateText(1.0f));
}

TEST_F(EditorTest, ChangesFromAnotherThreadWhileClosedAreDropped) {
    std::thread automation([this] { hostSets(kTempo, 0.5f); });
    automation.join();
    EXPECT_FALSE(editor().hasPendingChanges());
    open();
    hostSets(kTempo, kTempo120);
    idle();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
}

TEST_F(EditorTest, ASecondOpenReplacesTheWindow) {
    open();
    ASSERT_TRUE(editor().open(&parentWindow));
    EXPECT_TRUE(editor().isOpen());
    EXPECT_EQ(frame().getNbViews(), kNumViews);
    close();
    EXPECT_FALSE(editor().isOpen());
}

TEST_F(EditorTest, CloseKeepsOnlyTheBackground) {
    const int constructed = CBitmap::liveCount();
    for (int round = 0; round < 3; ++round) {
        open();
        close();
        EXPECT_EQ(CBitmap::liveCount(), constructed);
    }
}

TEST_F(EditorTest, DeletingTheEffectWithTheEditorOpenFreesEverything) {
    effect.reset();
    const int before = CBitmap::liveCount();
    build();
    open();
    EXPECT_EQ(CBitmap::liveCount(), before + 6);
    effect.reset();
    EXPECT_EQ(CBitmap::liveCount(), before);
}

}  // namespace
}  // namespace editor_test
