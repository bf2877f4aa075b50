// The kit's X11 backend in a real X window under Xvfb: a child of the test's
// own top-level window, pixels read back with XGetImage, mouse and keyboard
// through XTEST, events handled where the kit idles.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>
#include <string>

#include "tests/gui/x11/editor_frame.h"
#include "tests/gui/x11/x_test_host.h"

namespace {

using kit_test::CountingEditor;
using kit_test::RecordingListener;
using x11_test::EditorFrame;
using x11_test::kFieldTag;
using x11_test::kHeight;
using x11_test::kSliderDefault;
using x11_test::kWidth;
using x11_test::pumpUntil;
using x11_test::TestHost;

const CPoint kHandleCentre(147, 68);  // the slider's handle at value 0
const CPoint kInField(360, 108);
const CPoint kOnBackground(50, 300);

class X11Kit : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<TestHost>(kWidth + 100, kHeight + 50);
        ASSERT_TRUE(host->hasXTest());
        editorFrame = std::make_unique<EditorFrame>(host->parentHandle(), editor, listener);
        frame = editorFrame->frame.get();
        slider = editorFrame->slider;
        field = editorFrame->field;
        background = editorFrame->background;
        window = editorFrame->window();
        ASSERT_NE(window, 0u);
        // Shown once the server has exposed it and the kit has idled.
        ASSERT_TRUE(until([&] { return onScreen(5, 5) == background->getPixel(5, 5); }));
    }

    void TearDown() override {
        editorFrame.reset();
        host.reset();
    }

    bool until(const std::function<bool()>& done) {
        return pumpUntil([this] { editorFrame->pump(); }, done);
    }
    void pump() { editorFrame->pump(); }
    CColor onScreen(int x, int y) const { return host->pixel(window, x, y); }
    void clickAt(const CPoint& p) { host->click(window, p.h, p.v); }
    bool editing() const { return field->isEditing(); }
    int inkInField() const {
        int ink = 0;
        for (int y = 102; y < 114; ++y)
            for (int x = 348; x < 380; ++x) {
                const CColor c = onScreen(x, y);
                ink += c.red < 100 && c.green < 100 && c.blue < 100;
            }
        return ink;
    }

    std::unique_ptr<TestHost> host;
    CountingEditor editor;
    RecordingListener listener;
    std::unique_ptr<EditorFrame> editorFrame;
    CFrame* frame = nullptr;
    CHorizontalSlider* slider = nullptr;
    CTextEdit* field = nullptr;
    CBitmap* background = nullptr;
    Window window = 0;
};

}  // namespace

TEST_F(X11Kit, WindowIsAChildOfTheHostAndShowsTheBackBuffer) {
    EXPECT_EQ(host->parentOf(window), host->window());
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(host->display(), window, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    EXPECT_EQ(attributes.map_state, IsViewable);
    // Handle at value 0 over the track (its white corners left out), the
    // background elsewhere.
    const CPoint probes[] = {{5, 5}, {147, 68}, {139, 60}, {300, 68}, {400, 300}, {482, 353}};
    for (const CPoint& p : probes) EXPECT_EQ(onScreen(p.h, p.v), frame->pixel(p.h, p.v)) << p.h << "," << p.v;
    EXPECT_EQ(frame->pixel(5, 5), background->getPixel(5, 5));
    EXPECT_EQ(frame->pixel(139, 60), editorFrame->track->getPixel(1, 0));
    EXPECT_EQ(frame->pixel(147, 68), editorFrame->handle->getPixel(8, 8));
    EXPECT_GT(inkInField(), 5);  // "auto"

    // Another client paints over the window; an expose repaints it from
    // the back buffer.
    GC gc = XCreateGC(host->display(), window, 0, nullptr);
    XSetForeground(host->display(), gc, 0xFF0000);
    XFillRectangle(host->display(), window, gc, 100, 100, 200, 100);
    XFreeGC(host->display(), gc);
    host->sync();
    ASSERT_EQ(onScreen(150, 150), (CColor{255, 0, 0, 0}));
    XClearArea(host->display(), window, 100, 100, 200, 100, True);
    host->sync();
    EXPECT_TRUE(until([&] { return onScreen(150, 150) == background->getPixel(150, 150); }));
    EXPECT_EQ(onScreen(299, 199), background->getPixel(299, 199));
}

TEST_F(X11Kit, ADragMovesTheSliderShiftMovesFinelyAndCtrlClickResets) {
    host->moveTo(window, kHandleCentre.h, kHandleCentre.v);
    host->button(true);
    ASSERT_TRUE(until([&] { return frame->getMouseTracker() == slider; }));
    host->moveTo(window, kHandleCentre.h + 181, kHandleCentre.v);
    ASSERT_TRUE(until([&] { return listener.heard.size() == 1; }));
    EXPECT_FLOAT_EQ(listener.heard[0].value, 1.0f);
    // Shift held: the next move sets where the fine movement starts.
    host->key(XK_Shift_L, true);
    host->moveTo(window, kHandleCentre.h + 182, kHandleCentre.v);
    host->moveTo(window, kHandleCentre.h + 182 - 100, kHandleCentre.v);
    ASSERT_TRUE(until([&] { return listener.heard.size() == 2; }));
    EXPECT_NEAR(listener.heard[1].value, 1.0f - 100.0f / 181.0f / 10.0f, 1e-6);
    host->key(XK_Shift_L, false);
    host->button(false);
    ASSERT_TRUE(until([&] { return frame->getMouseTracker() == nullptr; }));
    // Drawn on screen during the drag.
    const CCoord left = slider->handlePosition(slider->getValue());
    EXPECT_EQ(onScreen(left + 8, 68), editorFrame->handle->getPixel(8, 8));
    EXPECT_EQ(onScreen(kHandleCentre.h, kHandleCentre.v), frame->pixel(kHandleCentre.h, kHandleCentre.v));
    EXPECT_NE(onScreen(kHandleCentre.h, kHandleCentre.v), editorFrame->handle->getPixel(8, 8));

    // Pointer moves without the button do nothing.
    host->moveTo(window, 160, 68);
    for (int i = 0; i < 20; ++i) pump();
    EXPECT_EQ(listener.heard.size(), 2u);

    host->key(XK_Control_L, true);
    clickAt(CPoint(200, 68));
    host->key(XK_Control_L, false);
    ASSERT_TRUE(until([&] { return listener.heard.size() == 3; }));
    EXPECT_FLOAT_EQ(slider->getValue(), kSliderDefault);
}

TEST_F(X11Kit, TypedDigitsAndReturnEndTheEditWithTheText) {
    const Window before = host->focus();
    clickAt(kInField);
    ASSERT_TRUE(until([&] { return editing(); }));
    EXPECT_TRUE(until([&] { return host->focus() == window; }));
    // The box: white, "auto" selected (white on the highlight).
    EXPECT_TRUE(until([&] { return onScreen(425, 108) == kWhiteCColor; }));
    EXPECT_EQ(onScreen(349, 103), (CColor{0, 120, 215, 0}));
    host->type("120");
    ASSERT_TRUE(until([&] { return frame->platform().textEditContent() == "120"; }));
    // The caret stands after the text: one black column.
    const int caretX = 348 + 1 + 18;
    EXPECT_TRUE(until([&] { return onScreen(caretX, 108) == kBlackCColor; }));
    EXPECT_EQ(onScreen(caretX + 2, 108), kWhiteCColor);
    host->tap(XK_Return);
    ASSERT_TRUE(until([&] { return !editing(); }));
    EXPECT_STREQ(field->getText(), "120");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, kFieldTag);
    // The keyboard is given back; the field shows the text over the background.
    EXPECT_EQ(host->focus(), before);
    EXPECT_TRUE(until([&] { return onScreen(428, 103) == background->getPixel(428, 103); }));
    EXPECT_GT(inkInField(), 5);
}

TEST_F(X11Kit, EditingKeysCaretClicksAndEscape) {
    clickAt(kInField);
    ASSERT_TRUE(until([&] { return editing(); }));
    host->type("140");
    host->tap(XK_Home);
    host->tap(XK_Delete);  // "40"
    host->tap(XK_End);
    host->tap(XK_BackSpace);  // "4"
    host->type("5");          // "45"
    host->tap(XK_Left);
    host->type("2");  // "425"
    ASSERT_TRUE(until([&] { return frame->platform().textEditContent() == "425"; }));
    // A click inside the box moves the caret and keeps the edit.
    clickAt(CPoint(349, 108));
    host->type("9");
    ASSERT_TRUE(until([&] { return frame->platform().textEditContent() == "9425"; }));
    EXPECT_TRUE(editing());
    host->tap(XK_Escape);
    ASSERT_TRUE(until([&] { return !editing(); }));
    EXPECT_STREQ(field->getText(), "auto");
    EXPECT_TRUE(listener.heard.empty());
    // The field is drawn again in place of the box.
    EXPECT_TRUE(until([&] { return onScreen(425, 108) == background->getPixel(425, 108); }));
}

TEST_F(X11Kit, AClickOutsideOrTheFocusLeavingEndsTheEdit) {
    clickAt(kInField);
    ASSERT_TRUE(until([&] { return editing(); }));
    host->type("7");
    clickAt(kOnBackground);
    ASSERT_TRUE(until([&] { return !editing(); }));
    EXPECT_STREQ(field->getText(), "7");
    ASSERT_EQ(listener.heard.size(), 1u);

    // The host takes the keyboard (a click in its own window): the edit ends;
    // unchanged text is not reported.
    clickAt(kInField);
    ASSERT_TRUE(until([&] { return editing() && host->focus() == window; }));
    XSetInputFocus(host->display(), host->window(), RevertToParent, CurrentTime);
    host->sync();
    ASSERT_TRUE(until([&] { return !editing(); }));
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(host->focus(), host->window());
}

TEST_F(X11Kit, ClosingTheFrameWithAnEditOpenDestroysTheWindowAndReturnsTheFocus) {
    clickAt(kInField);
    ASSERT_TRUE(until([&] { return editing() && host->focus() == window; }));
    host->type("8");
    ASSERT_TRUE(until([&] { return frame->platform().textEditContent() == "8"; }));
    editorFrame->close();
    host->sync();
    EXPECT_EQ(host->childCount(), 0);
    EXPECT_NE(host->focus(), window);
    EXPECT_TRUE(listener.heard.empty());
}
