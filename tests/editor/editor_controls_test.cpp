// The editor's controls over the fake controller: where they sit, what they
// show, and the edits the user's mouse and typing send to the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/web_page_opener.h"
#include "product/tempo_text.h"
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

// The edits of one user gesture on index: begin, the values, end.
std::vector<Edit> gesture(int32_t index, const std::vector<float>& values) {
    std::vector<Edit> edits{{Edit::kBegin, index, 0.0f}};
    for (float v : values) edits.push_back({Edit::kPerform, index, v});
    edits.push_back({Edit::kEnd, index, 0.0f});
    return edits;
}

// The values of the edits, checking that they form one gesture on index.
std::vector<float> gestureValues(const std::vector<Edit>& edits, int32_t index) {
    std::vector<float> values;
    EXPECT_GE(edits.size(), 2u);
    if (edits.size() < 2) return values;
    EXPECT_EQ(edits.front(), (Edit{Edit::kBegin, index, 0.0f}));
    EXPECT_EQ(edits.back(), (Edit{Edit::kEnd, index, 0.0f}));
    for (size_t i = 1; i + 1 < edits.size(); ++i) {
        EXPECT_EQ(edits[i].kind, Edit::kPerform) << i;
        EXPECT_EQ(edits[i].index, index) << i;
        values.push_back(edits[i].value);
    }
    return values;
}

TEST_F(EditorTest, RectangleIsTheBackgroundSizeBeforeTheFirstOpen) {
    ERect* rect = nullptr;
    AEffect* record = effect->getAeffect();
    ASSERT_EQ(record->dispatcher(record, effEditGetRect, 0, 0, &rect, 0.0f), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 354);
    EXPECT_EQ(rect->right, 483);
    EXPECT_TRUE(record->flags & effFlagsHasEditor);
}

TEST_F(EditorTest, OpensWithEveryControlInPlace) {
    open();
    const CRect expected[kNumViews] = {
        {138, 60, 337, 77},   {138, 100, 337, 117}, {138, 140, 337, 157}, {134, 193, 151, 305},
        {182, 193, 199, 305}, {230, 193, 247, 305}, {278, 193, 295, 305}, {326, 193, 343, 305},
        {158, 11, 326, 36},   {348, 62, 429, 74},   {348, 102, 429, 114}, {348, 142, 429, 154},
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

TEST_F(EditorTest, OpensShowingTheControllersValues) {
    open();
    EXPECT_FLOAT_EQ(slider(kRateSliderView).getValue(), vantrel::kDefaultRate);
    EXPECT_EQ(shown(kRateDisplayView), rateText(vantrel::kDefaultRate));
    EXPECT_FLOAT_EQ(slider(kSmoothingSliderView).getValue(), vantrel::kDefaultSmoothing);
    EXPECT_EQ(shown(kSmoothingDisplayView), "3.0 %");
    for (int i = kFirstCoefficientView; i < kTabSwitchView; ++i)
        EXPECT_EQ(slider(i).getValue(), vantrel::kDefaultCoefficient);
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    EXPECT_STREQ(tempoField().getText(), vantrel::product::kTempoAutoText);
    EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.0f);
    EXPECT_TRUE(controller->edits().empty());
}

TEST_F(EditorTest, OpensAt120BpmWhenTheHostProvidesNoTempo) {
    build(false);
    open();
    EXPECT_STREQ(tempoField().getText(), "120.000  bpm");
    EXPECT_FLOAT_EQ(slider(kTempoSliderView).getValue(), kTempo120);
}

struct TypedCase {
    const char* typed;
    bool hostProvidesTempo;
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
    build(c.hostProvidesTempo);
    open();
    // Start from a tempo that none of the cases types.
    hostSets(kTempo, 0.5f);
    idle();

    typeTempo(c.typed);

    EXPECT_STREQ(tempoField().getText(), c.fieldText);
    EXPECT_EQ(shown(kTempoFieldView), c.fieldText);
    if (c.accepted) {
        EXPECT_FLOAT_EQ(parameter(kTempo), c.value);
        EXPECT_EQ(slider(kTempoSliderView).getValue(), parameter(kTempo));
        EXPECT_EQ(controller->edits(), gesture(kTempo, {parameter(kTempo)}));
    } else {
        EXPECT_EQ(parameter(kTempo), 0.5f);
        EXPECT_EQ(slider(kTempoSliderView).getValue(), 0.5f);
        EXPECT_TRUE(controller->edits().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TypedTempoEditorTest,
    ::testing::Values(TypedCase{"120", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"-120", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"120abc", true, "120.000  bpm", true, kTempo120},
                      TypedCase{"abc", true, "bad", false, 0}, TypedCase{"", true, "bad", false, 0},
                      TypedCase{"0", true, "very bad", false, 0}, TypedCase{"-0", true, "very bad", false, 0},
                      TypedCase{"0.0", true, "very bad", false, 0}, TypedCase{"39", true, "auto", true, 0.0f},
                      TypedCase{"39", false, "39.000  bpm", true, 0.0f},
                      TypedCase{"20", true, "20.000  bpm", true, vantrel::tempoValueFromBpm(20.0)},
                      TypedCase{"1000", true, "1000.000  bpm", true, vantrel::tempoValueFromBpm(1000.0)}));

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

TEST_F(EditorTest, ADragIsOneGestureOfEveryValue) {
    open();
    const CRect track = slider(kRateSliderView).getViewSize();
    const CPoint from = centreOf(slider(kRateSliderView).handleRect());
    frame().mouseDown(from, kLButton);
    // Begun on the mouse-down, before any value.
    EXPECT_EQ(controller->edits(), (std::vector<Edit>{{Edit::kBegin, kRate, 0.0f}}));
    frame().mouseMoved(CPoint(from.h + 20, from.v), kLButton);
    frame().mouseMoved(CPoint(from.h + 40, from.v), kLButton);
    EXPECT_EQ(controller->edits().back().kind, Edit::kPerform);
    frame().mouseUp(CPoint(track.right + 50, from.v), 0);
    idle();
    const std::vector<float> values = gestureValues(controller->edits(), kRate);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_LT(values[0], values[1]);
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(parameter(kRate), 1.0f);
    EXPECT_EQ(shown(kRateDisplayView), rateText(1.0f));
}

TEST_F(EditorTest, AClickBesideTheHandleIsAGestureOfTheJump) {
    open();
    const CRect track = slider(kRateSliderView).getViewSize();
    click(CPoint(track.right - 2, track.top + 2));
    idle();
    const std::vector<float> values = gestureValues(controller->edits(), kRate);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], parameter(kRate));
    EXPECT_GT(parameter(kRate), 0.9f);
}

TEST_F(EditorTest, SmoothingSliderAtOneShowsAHundredPercent) {
    open();
    const CRect track = slider(kSmoothingSliderView).getViewSize();
    dragHandle(kSmoothingSliderView, CPoint(track.right + 50, track.top));
    EXPECT_EQ(parameter(kSmoothing), 1.0f);
    EXPECT_EQ(shown(kSmoothingDisplayView), "100.0 %");
}

TEST_F(EditorTest, DraggingACoefficientTellsTheController) {
    open();
    const int b2 = coefficientView(kB2);
    const CRect track = slider(b2).getViewSize();
    dragHandle(b2, CPoint(track.left, track.top - 50));
    EXPECT_EQ(parameter(kB2), 1.0f);
    const std::vector<float> values = gestureValues(controller->edits(), kB2);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(EditorTest, ControlClickResetsTheHorizontalSliders) {
    open();
    const struct {
        int view;
        VstInt32 index;
        float reset;
    } cases[] = {{kRateSliderView, kRate, 0.333f},
                 {kTempoSliderView, kTempo, 0.0f},
                 {kSmoothingSliderView, kSmoothing, 1.0f / 3.0f}};
    for (const auto& c : cases) {
        hostSets(c.index, 0.8f);
        idle();
        controller->clearEdits();
        click(centreOf(slider(c.view).handleRect()), kLButton | kControl);
        idle();
        EXPECT_EQ(parameter(c.index), c.reset) << c.index;
        EXPECT_EQ(controller->edits(), gesture(c.index, {c.reset})) << c.index;
    }
    EXPECT_STREQ(tempoField().getText(), "auto");
    EXPECT_EQ(shown(kSmoothingDisplayView), "33.3 %");
}

TEST_F(EditorTest, ControlClickResetsTheCoefficientSlidersToMidTravel) {
    open();
    for (int32_t index = kA0; index <= kB2; ++index) {
        hostSets(index, 0.9f);
        idle();
        controller->clearEdits();
        click(centreOf(slider(coefficientView(index)).handleRect()), kLButton | kControl);
        idle();
        EXPECT_EQ(parameter(index), 0.5f) << index;
        EXPECT_EQ(controller->edits(), gesture(index, {0.5f})) << index;
    }
}

TEST_F(EditorTest, AControlClickAtTheDefaultSendsNothing) {
    open();
    hostSets(kRate, 0.333f);
    idle();
    click(centreOf(slider(kRateSliderView).handleRect()), kLButton | kControl);
    idle();
    EXPECT_TRUE(controller->edits().empty());
}

// Counts the maker's page requests in place of the backend.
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
    EXPECT_TRUE(controller->edits().empty());
}

TEST_F(MakerTabTest, ReopeningStartsOnTheFirstTab) {
    open();
    clickTab(true);
    hostSets(kRate, 0.5f);
    close();
    open();
    EXPECT_EQ(view<CHorizontalSwitch>(kTabSwitchView).getValue(), 0.0f);
    EXPECT_EQ(slider(kRateSliderView).getValue(), 0.5f);
    EXPECT_EQ(shown(kRateDisplayView), rateText(0.5f));
    clickTab(true);
    EXPECT_EQ(openedPages.size(), 2u);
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
}  // namespace editor_test
