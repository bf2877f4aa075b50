// Sliders: value from the mouse, travel ends and styles, Ctrl-click default,
// Shift fine drag, drawing of the handle over the track.
#include <gtest/gtest.h>

#include "kit_fixture.h"

using namespace kit_test;

namespace {

// The geometry the editor uses: a 199 x 17 track with a 17 x 17 handle
// travelling 139..320, and a 17 x 112 track with a 17 x 16 handle
// travelling 194..289.
struct SliderFixture : FrameFixture {
    SliderFixture() {
        hTrack = solidBitmap(199, 17, kGreen);
        hHandle = ballBitmap(17, 17, kRed);
        vTrack = solidBitmap(17, 112, kGreen);
        vHandle = ballBitmap(17, 16, kRed);
        horizontal = new CHorizontalSlider(CRect(138, 60, 337, 77), &listener, 0, 139, 320, hHandle, hTrack,
                                           CPoint(0, 0), kLeft);
        vertical = new CVerticalSlider(CRect(134, 193, 151, 305), &listener, 3, 194, 289, vHandle, vTrack, CPoint(0, 0),
                                       kBottom);
        horizontal->setOffsetHandle(CPoint(0, 0));
        vertical->setOffsetHandle(CPoint(0, 0));
        frame->addView(horizontal);
        frame->addView(vertical);
        for (CBitmap* b : {hTrack, hHandle, vTrack, vHandle}) b->forget();
    }
    // The frame goes before the listener it may still report to.
    ~SliderFixture() { frame.reset(); }
    void click(CCoord x, CCoord y, long modifiers = 0) {
        frame->mouseDown(CPoint(x, y), kLButton | modifiers);
        frame->mouseUp(CPoint(x, y), modifiers);
    }
    RecordingListener listener;
    CBitmap *hTrack, *hHandle, *vTrack, *vHandle;
    CHorizontalSlider* horizontal;
    CVerticalSlider* vertical;
};

constexpr float kH = 181.0f;  // horizontal travel in pixels
constexpr float kV = 95.0f;   // vertical travel

}  // namespace

TEST(Slider, ClickOffTheHandleCentresItOnTheMouse) {
    struct Case {
        bool vertical;
        float start;
        CCoord at;  // x or y of the click
        float expected;
    };
    const Case cases[] = {
        {false, 0.0f, 300, (300 - 8 - 139) / kH},
        {false, 0.0f, 336, 1.0f},                        // right end clamps
        {false, 1.0f, 138, 0.0f},                        // left end clamps
        {false, 1.0f, 147, 0.0f},                        // handle centred at its leftmost place
        {true, 0.0f, 250, 1.0f - (250 - 8 - 194) / kV},  // kBottom: up is more
        {true, 0.0f, 193, 1.0f},
        {true, 1.0f, 304, 0.0f},
    };
    for (const Case& c : cases) {
        SliderFixture f;
        CSlider* s = c.vertical ? static_cast<CSlider*>(f.vertical) : f.horizontal;
        s->setValue(c.start);
        if (c.vertical)
            f.click(140, c.at);
        else
            f.click(c.at, 65);
        EXPECT_NEAR(s->getValue(), c.expected, 1e-6) << c.vertical << " " << c.at;
        ASSERT_EQ(f.listener.heard.size(), 1u);
        EXPECT_EQ(f.listener.heard[0].tag, c.vertical ? 3 : 0);
    }
}

TEST(Slider, DragReportsEveryChangeAndFollowsTheGrabPoint) {
    SliderFixture f;
    f.horizontal->setValue(0.0f);
    f.frame->mouseDown(CPoint(147, 65), kLButton);  // on the handle: no jump
    EXPECT_TRUE(f.listener.heard.empty());
    EXPECT_EQ(f.listener.gestures, "b");  // the gesture begins with the press
    for (CCoord x : {147 + 181, 147 + 181 + 40, 147 + 90, 147 + 90, 0}) f.frame->mouseMoved(CPoint(x, 65), kLButton);
    f.frame->mouseUp(CPoint(0, 65), 0);
    ASSERT_EQ(f.listener.heard.size(), 3u);  // 1 (then clamped again), 90/181, 0
    EXPECT_FLOAT_EQ(f.listener.heard[0].value, 1.0f);
    EXPECT_NEAR(f.listener.heard[1].value, 90 / kH, 1e-6);
    EXPECT_FLOAT_EQ(f.listener.heard[2].value, 0.0f);
    // The editor idled after each report, so other controls can follow.
    EXPECT_EQ(f.editor.idles, 3);
    EXPECT_EQ(f.frame->getMouseTracker(), nullptr);
    EXPECT_EQ(f.listener.gestures, "bccce");
}

TEST(Slider, VerticalDragUpRaisesTheValue) {
    SliderFixture f;
    f.vertical->setValue(0.0f);  // handle at 289..304
    f.frame->mouseDown(CPoint(142, 296), kLButton);
    f.frame->mouseMoved(CPoint(142, 296 - 19), kLButton);
    EXPECT_NEAR(f.vertical->getValue(), 19 / kV, 1e-6);
    f.frame->mouseUp(CPoint(142, 296 - 19), 0);
}

TEST(Slider, ShiftDragIsTenTimesFinerWithoutJumping) {
    SliderFixture f;
    f.horizontal->setValue(0.0f);
    f.frame->mouseDown(CPoint(147, 65), kLButton | kShift);
    f.frame->mouseMoved(CPoint(247, 65), kLButton | kShift);
    const float fine = 100 / kH / 10;
    EXPECT_NEAR(f.horizontal->getValue(), fine, 1e-6);
    // Shift released: the value goes on from where it is at full speed.
    f.frame->mouseMoved(CPoint(247, 65), kLButton);
    EXPECT_NEAR(f.horizontal->getValue(), fine, 1e-6);
    f.frame->mouseMoved(CPoint(257, 65), kLButton);
    EXPECT_NEAR(f.horizontal->getValue(), fine + 10 / kH, 1e-6);
    // And pressed again mid-drag.
    f.frame->mouseMoved(CPoint(267, 65), kLButton | kShift);
    EXPECT_NEAR(f.horizontal->getValue(), fine + 10 / kH, 1e-6);
    f.frame->mouseMoved(CPoint(287, 65), kLButton | kShift);
    EXPECT_NEAR(f.horizontal->getValue(), fine + 10 / kH + 2 / kH, 1e-6);
    f.frame->mouseUp(CPoint(287, 65), kShift);
}

TEST(Slider, CtrlClickSetsTheDefaultOnceAndDoesNotDrag) {
    SliderFixture f;
    f.horizontal->setDefaultValue(0.333f);
    f.horizontal->setValue(0.9f);
    f.frame->mouseDown(CPoint(300, 65), kLButton | kControl);
    EXPECT_FLOAT_EQ(f.horizontal->getValue(), 0.333f);
    EXPECT_EQ(f.frame->getMouseTracker(), nullptr);
    f.frame->mouseMoved(CPoint(150, 65), kLButton | kControl);
    f.frame->mouseUp(CPoint(150, 65), kControl);
    EXPECT_FLOAT_EQ(f.horizontal->getValue(), 0.333f);
    ASSERT_EQ(f.listener.heard.size(), 1u);
    EXPECT_EQ(f.listener.gestures, "bce");  // one gesture of one change
    // At the default already: nothing to report.
    f.click(300, 65, kControl);
    EXPECT_EQ(f.listener.heard.size(), 1u);
    EXPECT_EQ(f.listener.gestures, "bce");
    // Controls default to 0.5 unless told otherwise.
    f.click(142, 200, kControl);
    EXPECT_FLOAT_EQ(f.vertical->getValue(), 0.5f);
}

TEST(Slider, HandleIsDrawnWhereTheValuePutsItWithTrackInItsCorners) {
    struct Case {
        bool vertical;
        float value;
        CCoord handleLeft, handleTop;
    };
    const Case cases[] = {
        {false, 0.0f, 139, 60},   {false, 1.0f, 320, 60},
        {false, 0.5f, 230, 60},   {false, 2.18f, 320, 60},  // out of range: drawn at the end, value kept
        {false, -0.04f, 139, 60}, {true, 0.0f, 134, 289},
        {true, 1.0f, 134, 194},   {true, 0.5f, 134, 242},
    };
    for (const Case& c : cases) {
        SliderFixture f;
        CSlider* s = c.vertical ? static_cast<CSlider*>(f.vertical) : f.horizontal;
        s->setValue(c.value);
        f.editor.idle();
        EXPECT_FLOAT_EQ(s->getValue(), c.value);
        const CCoord h = c.vertical ? 16 : 17;
        EXPECT_EQ(f.frame->pixel(c.handleLeft + 8, c.handleTop + h / 2), kRed) << c.value;
        EXPECT_EQ(f.frame->pixel(c.handleLeft, c.handleTop), kGreen) << c.value;  // corner: track
        // Just outside the handle along the travel: track.
        if (c.vertical)
            EXPECT_EQ(f.frame->pixel(c.handleLeft + 8, c.handleTop - 1), kGreen);
        else
            EXPECT_EQ(f.frame->pixel(c.handleLeft - 1, c.handleTop + 8), c.handleLeft > 138 ? kGreen : kGrey);
    }
}

TEST(Slider, StylesReverseTheDirection) {
    FrameFixture f;
    RecordingListener listener;
    CBitmap* track = solidBitmap(100, 10, kGreen);
    CBitmap* handle = solidBitmap(10, 10, kRed);
    auto* right = new CHorizontalSlider(CRect(0, 0, 100, 10), &listener, 1, 0, 90, handle, track, CPoint(), kRight);
    auto* top = new CVerticalSlider(CRect(0, 20, 10, 120), &listener, 2, 20, 110, handle, track, CPoint(), kTop);
    f.frame->addView(right);
    f.frame->addView(top);
    track->forget();
    handle->forget();
    EXPECT_EQ(right->handlePosition(0.0f), 90);
    EXPECT_EQ(right->handlePosition(1.0f), 0);
    EXPECT_EQ(top->handlePosition(0.0f), 20);
    EXPECT_EQ(top->handlePosition(1.0f), 110);
    f.frame->mouseDown(CPoint(5 + 45, 5), kLButton);
    f.frame->mouseUp(CPoint(5 + 45, 5), 0);
    EXPECT_NEAR(right->getValue(), 0.5f, 1e-6);
}

// A frame deleted mid-drag (the host closed the window) ends the gesture,
// once, with no change; after a release there is nothing left to end.
TEST(Slider, ClosingTheFrameMidDragEndsTheEdit) {
    struct Case {
        const char* name;
        bool released;
        const char* heard;  // the listener's gestures once the frame is gone
    };
    const Case cases[] = {{"mid-drag", false, "bce"}, {"released", true, "bce"}};
    for (const Case& c : cases) {
        SliderFixture f;
        f.horizontal->setValue(0.0f);
        f.frame->mouseDown(CPoint(147, 65), kLButton);
        f.frame->mouseMoved(CPoint(147 + 40, 65), kLButton);
        if (c.released) f.frame->mouseUp(CPoint(147 + 40, 65), 0);
        f.frame.reset();
        EXPECT_EQ(f.listener.gestures, c.heard) << c.name;
        EXPECT_EQ(f.listener.heard.size(), 1u) << c.name;
    }
}
