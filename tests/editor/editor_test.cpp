// The editor on the headless kit: built by the real plug-in, driven with the
// kit's mouse and text-entry input, read back through its controls.
#include "editor/VantrelEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/WebPageOpener.h"
#include "editor_host.h"
#include "platform/gui/headless_testing.h"
#include "platform/gui/vstgui.h"

namespace {

// Controls in the order the editor adds them to its frame.
enum ViewIndex {
    kRateSliderView = 0,
    kTempoSliderView,
    kSmoothingSliderView,
    kFirstCoefficientView,
    kTabSwitchView = kFirstCoefficientView + kNumCoefficients,
    kRateDisplayView,
    kTempoFieldView,
    kSmoothingDisplayView,
    kNumViews
};

constexpr float kTempo120 = 81.0f / 441.0f;

CPoint centreOf(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class EditorTest : public ::testing::Test {
protected:
    void build(bool sendsTimeInfo = true) {
        host = std::make_unique<EditorHost>(sendsTimeInfo);
        ASSERT_NE(host->effect(), nullptr);
    }
    void SetUp() override { build(); }

    VantrelEditor& editor() { return *static_cast<VantrelEditor*>(host->plugin().getEditor()); }
    CFrame& frame() { return *editor().getFrame(); }
    void open() {
        ASSERT_EQ(host->dispatch(effEditOpen), 1);
        ASSERT_NE(editor().getFrame(), nullptr);
        ASSERT_EQ(frame().getNbViews(), kNumViews);
        idle();
    }
    void idle() { host->dispatch(effEditIdle); }
    void hostSets(VstInt32 index, float value) { host->effect()->setParameter(host->effect(), index, value); }
    float parameter(VstInt32 index) { return host->effect()->getParameter(host->effect(), index); }

    template <class T>
    T& view(int index) {
        T* v = dynamic_cast<T*>(frame().getView(index));
        EXPECT_NE(v, nullptr) << "view " << index;
        return *v;
    }
    CSlider& slider(int index) { return view<CSlider>(index); }
    CTextEdit& tempoField() { return view<CTextEdit>(kTempoFieldView); }
    std::string shown(int displayIndex) { return view<CParamDisplay>(displayIndex).getDrawnText(); }

    void click(const CPoint& where, long buttons = kLButton) {
        frame().mouseDown(where, buttons);
        frame().mouseUp(where, buttons);
    }
    // Drags the handle of a slider to where (only the coordinate along the
    // slider matters), as the user's mouse would.
    void dragHandle(int sliderIndex, const CPoint& to) {
        const CPoint from = centreOf(slider(sliderIndex).handleRect());
        frame().mouseDown(from, kLButton);
        frame().mouseMoved(to, kLButton);
        frame().mouseUp(to, 0);
        idle();
    }
    // Clicks the tempo field, types text and presses Return.
    void typeTempo(const std::string& text) {
        click(centreOf(tempoField().getViewSize()));
        ASSERT_NE(frame().getEditingTextEdit(), nullptr);
        // The first character replaces the selected text; an empty entry is a
        // character typed and taken back.
        ASSERT_TRUE(gui::testing::typeText(frame(), text.empty() ? "x\b" : text.c_str()));
        ASSERT_TRUE(gui::testing::pressReturn(frame()));
        idle();
    }

    std::unique_ptr<EditorHost> host;
};

TEST_F(EditorTest, RectangleIsTheBackgroundSizeBeforeTheFirstOpen) {
    ERect* rect = nullptr;
    ASSERT_EQ(host->dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 354);
    EXPECT_EQ(rect->right, 483);
    EXPECT_TRUE(host->effect()->flags & effFlagsHasEditor);
}

TEST_F(EditorTest, OpensWithEveryControlInPlace) {
    open();
    const CRect expected[kNumViews] = {
        {138, 60, 337, 77},    {138, 100, 337, 117},  {138, 140, 337, 157},  {134, 193, 151, 305},
        {182, 193, 199, 305},  {230, 193, 247, 305},  {278, 193, 295, 305},  {326, 193, 343, 305},
        {158, 11, 326, 36},    {348, 62, 429, 74},    {348, 102, 429, 114},  {348, 142, 429, 154},
    };
    for (int i = 0; i < kNumViews; ++i) {
        const CRect& r = frame().getView(i)->getViewSize();
        EXPECT_EQ(r, expected[i]) << "view " << i << ": " << r.left << "," << r.top << "," << r.right << ","
                                  << r.bottom;
    }
    EXPECT_EQ(frame().getViewSize(), CRect(0, 0, 483, 354));
    // Handle travel: the horizontal handles' left edge runs 139..320, the
    // vertical handles' top edge 289 (value 0) up to 194 (value 1).
    for (int i = kRateSliderView; i <= kSmoothingSliderView; ++i) {
        EXPECT_EQ(slider(i).handlePosition(0.0f), 139);
        EXPECT_EQ(slider(i).handlePosition(1.0f), 320);
    }
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i) {
        EXPECT_EQ(slider(i).handlePosition(0.0f), 289);
        EXPECT_EQ(slider(i).handlePosition(1.0f), 194);
    }
}

TEST_F(EditorTest, OpensShowingTheDefaults) {
    open();
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), 0.333f);
    EXPECT_EQ(shown(kRateDisplayView), "1");
    EXPECT_FLOAT_EQ(slider(kSmoothingSliderView).getValue(), 0.03f);
    EXPECT_EQ(shown(kSmoothingDisplayView), "3.0 %");
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i) EXPECT_EQ(slider(i).getValue(), 0.5f);
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.0f);
}

TEST_F(EditorTest, OpensAt120BpmWhenTheHostSendsNoTime) {
    build(false);
    open();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
    EXPECT_FLOAT_EQ(slider(kTempoSliderView).getValue(), kTempo120);
}

TEST_F(EditorTest, RateDisplayAtTheEndsOfTheTable) {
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

struct TypedCase {
    const char* typed;
    bool sendsTimeInfo;
    const char* fieldText;
    bool accepted;
    float value;  // the tempo parameter when accepted
};

class TypedTempoEditorTest : public EditorTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override {}
};

TEST_P(TypedTempoEditorTest, TypingATempo) {
    const TypedCase& c = GetParam();
    build(c.sendsTimeInfo);
    open();
    // Start from a tempo that none of the cases types.
    hostSets(kTempo, 0.5f);
    idle();
    host->clearAutomations();

    typeTempo(c.typed);

    EXPECT_STREQ(tempoField().getText(), c.fieldText);
    EXPECT_EQ(shown(kTempoFieldView), c.fieldText);
    const std::vector<Automation> sent = host->automations();
    if (c.accepted) {
        EXPECT_FLOAT_EQ(parameter(kTempo), c.value);
        EXPECT_EQ(slider(kTempoSliderView).getValue(), parameter(kTempo));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].index, kTempo);
        EXPECT_EQ(sent[0].value, parameter(kTempo));
    } else {
        EXPECT_EQ(parameter(kTempo), 0.5f);
        EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
        EXPECT_TRUE(sent.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TypedTempoEditorTest,
    ::testing::Values(TypedCase{"120", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"-120", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"120abc", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"abc", true, "bad", false, 0},
                      TypedCase{"", true, "bad", false, 0},
                      TypedCase{"0", true, "very bad", false, 0},
                      TypedCase{"-0", true, "very bad", false, 0},
                      TypedCase{"0.0", true, "very bad", false, 0},
                      TypedCase{"39", true, "auto", true, 0.0f},
                      TypedCase{"39", false, "39.000  bpm", true, 0.0f},
                      TypedCase{"20", true, "20.000  bpm", true, -19.0f / 441.0f},
                      TypedCase{"1000", true, "1000.000  bpm", true, 961.0f / 441.0f}));

TEST_F(EditorTest, ABadEntryStaysUntilTheNextTempoText) {
    open();
    typeTempo("abc");
    EXPECT_STREQ(tempoField().getText(), "bad");
    hostSets(kRate, 0.9f);  // other parameters leave it alone
    idle();
    EXPECT_STREQ(tempoField().getText(), "bad");
    hostSets(kTempo, kTempo120);
    idle();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
}

TEST_F(EditorTest, HostChangesWhileClosedShowAtTheNextOpen) {
    open();
    host->dispatch(effEditClose);
    EXPECT_EQ(editor().getFrame(), nullptr);
    hostSets(kTempo, 0.5f);
    hostSets(kRate, 1.0f);
    EXPECT_FALSE(editor().isUpdatePosted());
    idle();
    open();
    EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), "infinity");
}

TEST_F(EditorTest, HostChangesMoveTheMatchingControl) {
    open();
    hostSets(kRate, 0.5f);
    hostSets(kSmoothing, 0.25f);
    hostSets(kB1, 0.75f);
    EXPECT_TRUE(editor().isUpdatePosted());
    idle();
    EXPECT_EQ(slider(kRateSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), "5");
    EXPECT_EQ(slider(kSmoothingSliderView).getValue(), 0.25f);
    EXPECT_EQ(shown(kSmoothingDisplayView), "25.0 %");
    EXPECT_EQ(slider(kFirstCoefficientView + (kB1 - kA0)).getValue(), 0.75f);
    EXPECT_EQ(slider(kFirstCoefficientView).getValue(), 0.5f);
}

TEST_F(EditorTest, IndicesOutsideTheParametersPostNothing) {
    open();
    ASSERT_FALSE(editor().isUpdatePosted());
    for (VstInt32 index : {8, -1, 1000}) {
        hostSets(index, 0.9f);
        EXPECT_FALSE(editor().isUpdatePosted()) << index;
    }
    idle();
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), 0.333f);
    EXPECT_STREQ(tempoField().getText(), "auto");
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i) EXPECT_EQ(slider(i).getValue(), 0.5f);
}

TEST_F(EditorTest, RateSliderEndsShowTheTableEnds) {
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

TEST_F(EditorTest, SmoothingSliderAtOneShowsAHundredPercent) {
    open();
    const CRect track = slider(kSmoothingSliderView).getViewSize();
    dragHandle(kSmoothingSliderView, CPoint(track.right + 50, track.top));
    EXPECT_EQ(parameter(kSmoothing), 1.0f);
    EXPECT_EQ(shown(kSmoothingDisplayView), "100.0 %");
}

TEST_F(EditorTest, DraggingACoefficientTellsTheHost) {
    open();
    const int b2 = kFirstCoefficientView + (kB2 - kA0);
    const CRect track = slider(b2).getViewSize();
    dragHandle(b2, CPoint(track.left, track.top - 50));
    EXPECT_EQ(parameter(kB2), 1.0f);
    const std::vector<Automation> sent = host->automations();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().index, kB2);
    EXPECT_EQ(sent.back().value, 1.0f);
}

TEST_F(EditorTest, ControlClickResetsTheHorizontalSliders) {
    open();
    const struct {
        int view;
        VstInt32 index;
        float reset;
    } cases[] = {{kRateSliderView, kRate, 0.333f}, {kTempoSliderView, kTempo, 0.0f},
                 {kSmoothingSliderView, kSmoothing, 1.0f / 3.0f}};
    for (const auto& c : cases) {
        hostSets(c.index, 0.8f);
        idle();
        click(centreOf(slider(c.view).handleRect()), kLButton | kControl);
        idle();
        EXPECT_EQ(parameter(c.index), c.reset) << c.index;
    }
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(shown(kSmoothingDisplayView), "33.3 %");
}

TEST_F(EditorTest, ControlClickResetsTheCoefficientSlidersToMidTravel) {
    open();
    for (int k = 0; k < kNumCoefficients; ++k) {
        const VstInt32 index = kA0 + k;
        hostSets(index, 0.9f);
        idle();
        click(centreOf(slider(kFirstCoefficientView + k).handleRect()), kLButton | kControl);
        idle();
        EXPECT_EQ(parameter(index), 0.5f) << index;
    }
}

// The rate display is redrawn only when its value changes, so it must start
// from the rate the effect has: opened at another rate, a later change to 0
// still shows the first label.
TEST_F(EditorTest, RateDisplayFollowsAChangeToZeroAfterOpeningElsewhere) {
    hostSets(kRate, 0.5f);
    open();
    EXPECT_EQ(shown(kRateDisplayView), "5");
    hostSets(kRate, 0.0f);
    idle();
    EXPECT_EQ(shown(kRateDisplayView), "1/6");
}

// Counts the maker's page requests in place of the shell.
std::vector<std::string> openedPages;
void countOpen(const char* address) { openedPages.push_back(address); }

class MakerTabTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openedPages.clear();
        previous = vantrel::setWebPageOpener(&countOpen);
    }
    void TearDown() override { vantrel::setWebPageOpener(previous); }
    void clickTab(bool maker) {
        const CRect r = view<CHorizontalSwitch>(kTabSwitchView).getViewSize();
        click(CPoint(maker ? r.right - 10 : r.left + 10, (r.top + r.bottom) / 2));
        idle();
    }
    vantrel::WebPageOpenFunction previous = nullptr;
};

TEST_F(MakerTabTest, OpensThePageOncePerVisit) {
    open();
    clickTab(true);
    ASSERT_EQ(openedPages.size(), 1u);
    EXPECT_EQ(openedPages[0], vantrel::makerWebPageAddress());
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 1.0f);
    clickTab(true);
    EXPECT_EQ(openedPages.size(), 1u);
    clickTab(false);
    EXPECT_EQ(openedPages.size(), 1u);
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    clickTab(true);
    EXPECT_EQ(openedPages.size(), 2u);
    EXPECT_TRUE(host->automations().empty());
}

TEST_F(MakerTabTest, ReopeningStartsOnTheFirstTab) {
    open();
    clickTab(true);
    hostSets(kRate, 0.5f);
    host->dispatch(effEditClose);
    open();
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    EXPECT_EQ(slider(kRateSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), "5");
    clickTab(true);
    EXPECT_EQ(openedPages.size(), 2u);
}

TEST_F(EditorTest, CoefficientSlidersFollowTheAudioOnlyWhenFlagged) {
    open();
    VantrelEffect& fx = host->plugin();
    // The audio code writes the coefficients directly.
    fx.parameters[kA0].store(0.9f);
    fx.parameters[kB2].store(0.1f);
    idle();
    EXPECT_EQ(slider(kFirstCoefficientView).getValue(), 0.5f);
    fx.coefficientsChanged.store(true);
    idle();
    EXPECT_EQ(slider(kFirstCoefficientView).getValue(), 0.9f);
    EXPECT_EQ(slider(kFirstCoefficientView + 4).getValue(), 0.1f);
    EXPECT_FALSE(fx.coefficientsChanged.load());
    EXPECT_TRUE(host->automations().empty());
}

TEST_F(EditorTest, FlagStaysSetWhileClosed) {
    VantrelEffect& fx = host->plugin();
    fx.coefficientsChanged.store(true);
    idle();
    EXPECT_TRUE(fx.coefficientsChanged.load());
    fx.parameters[kA1].store(0.2f);
    open();
    EXPECT_FALSE(fx.coefficientsChanged.load());
    EXPECT_EQ(slider(kFirstCoefficientView + 1).getValue(), 0.2f);
}

TEST_F(EditorTest, RunningAudioMovesTheCoefficientSliders) {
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
        for (int i = 0; i < kNumCoefficients; ++i) {
            EXPECT_EQ(slider(kFirstCoefficientView + i).getValue(), parameter(kA0 + i));
            if (slider(kFirstCoefficientView + i).getValue() != 0.5f) moved = true;
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(EditorTest, ChangesFromAnotherThreadReachTheControlsAtIdle) {
    open();
    std::thread automation([this] {
        hostSets(kRate, 1.0f);
        hostSets(kTempo, 0.5f);
        hostSets(kA2, 0.25f);
        hostSets(8, 0.5f);
    });
    automation.join();
    EXPECT_EQ(parameter(kRate), 1.0f);
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), 0.333f);
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(slider(kFirstCoefficientView + 2).getValue(), 0.5f);
    idle();
    EXPECT_EQ(slider(kRateSliderView).getValue(), 1.0f);
    EXPECT_EQ(shown(kRateDisplayView), "infinity");
    EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
    EXPECT_EQ(slider(kFirstCoefficientView + 2).getValue(), 0.25f);
}

// Automation and audio on their own threads while the editor idles: no
// control is touched off the editor's thread (ThreadSanitizer sees every
// access), and once both stop one idle shows the last values.
TEST_F(EditorTest, AutomationAndAudioWhileTheEditorIdles) {
    open();
    host->dispatch(effMainsChanged, 0, 1);
    std::atomic<bool> stop{false};
    std::thread automation([this] {
        for (int i = 0; i < 2000; ++i) hostSets(i % kNumParams, float(i % 100) / 100.0f);
        hostSets(kRate, 1.0f);
        hostSets(kTempo, 0.5f);
        hostSets(kSmoothing, 0.25f);
    });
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
    EXPECT_EQ(slider(kRateSliderView).getValue(), 1.0f);
    EXPECT_EQ(shown(kRateDisplayView), "infinity");
    EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
    EXPECT_EQ(shown(kSmoothingDisplayView), "25.0 %");
    for (int i = 0; i < kNumCoefficients; ++i)
        EXPECT_EQ(slider(kFirstCoefficientView + i).getValue(), parameter(kA0 + i));
}

TEST_F(EditorTest, ChangesFromAnotherThreadWhileClosedAreDropped) {
    std::thread automation([this] { hostSets(kTempo, 0.5f); });
    automation.join();
    open();
    hostSets(kTempo, kTempo120);  // the editor's own thread: at once
    idle();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
}

TEST(EditorLifetime, DeletingThePluginWithTheEditorOpenFreesEverything) {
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

TEST(EditorLifetime, CloseKeepsOnlyTheBackground) {
    EditorHost host;
    const int constructed = CBitmap::liveCount();
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(host.dispatch(effEditOpen), 1);
        host.dispatch(effEditIdle);
        host.dispatch(effEditClose);
        EXPECT_EQ(CBitmap::liveCount(), constructed);
    }
}

TEST(EditorConverters, FormatTheDisplays) {
    char text[CParamDisplay::kTextSize] = "";
    VantrelEditor::smoothingDisplayConvert(1.0f / 3.0f, text);
    EXPECT_STREQ(text, "33.3 %");
    VantrelEditor::smoothingDisplayConvert(-0.1f, text);
    EXPECT_STREQ(text, "-10.0 %");
    text[0] = '\0';
    VantrelEditor::rateDisplayConvert(0.5f, text, nullptr);
    EXPECT_STREQ(text, "");
    char label[] = "3/4";
    VantrelEditor::rateDisplayConvert(0.0f, text, label);
    EXPECT_STREQ(text, "3/4");
}

}  // namespace
