// CHorizontalSwitch: value by the clicked half, image by value, reports only
// changes.
#include <gtest/gtest.h>

#include "kit_fixture.h"

using namespace kit_test;

namespace {

// The editor's two-tab switch: 168 x 25 at (158, 11), two images stacked,
// the upper red, the lower blue.
struct SwitchFixture : FrameFixture {
    SwitchFixture() {
        std::vector<uint32_t> p(168 * 50);
        for (size_t i = 0; i < p.size(); ++i) p[i] = (i < 168 * 25 ? kRed : kBlue).packed();
        CBitmap* tabs = new CBitmap(168, 50, p.data());
        tabSwitch = new CHorizontalSwitch(CRect(158, 11, 326, 36), &listener, 133, 25, 2, tabs, CPoint(0, 0));
        tabs->forget();
        frame->addView(tabSwitch);
    }
    // The frame goes before the listener it may still report to.
    ~SwitchFixture() { frame.reset(); }
    void click(CCoord x) {
        frame->mouseDown(CPoint(x, 20), kLButton);
        frame->mouseUp(CPoint(x, 20), 0);
    }
    RecordingListener listener;
    CHorizontalSwitch* tabSwitch;
};

}  // namespace

TEST(Switch, ValueFollowsTheClickedHalf) {
    struct Case {
        CCoord x;
        float value;
    };
    const Case cases[] = {{158, 0.0f}, {241, 0.0f}, {242, 1.0f}, {325, 1.0f}};
    for (const Case& c : cases) {
        SwitchFixture f;
        f.tabSwitch->setValue(1.0f - c.value);
        f.click(c.x);
        EXPECT_FLOAT_EQ(f.tabSwitch->getValue(), c.value) << c.x;
        ASSERT_EQ(f.listener.heard.size(), 1u) << c.x;
        EXPECT_EQ(f.listener.heard[0].tag, 133);
    }
}

TEST(Switch, OnlyChangesAreReported) {
    SwitchFixture f;
    EXPECT_FLOAT_EQ(f.tabSwitch->getDefaultValue(), 0.0f);
    f.click(300);
    f.click(300);  // already on the right: nothing
    f.click(200);
    f.click(300);
    ASSERT_EQ(f.listener.heard.size(), 3u);
    // Every click is a gesture, with a change or without.
    EXPECT_EQ(f.listener.gestures, "bcebebcebce");
    EXPECT_FLOAT_EQ(f.listener.heard[0].value, 1.0f);
    EXPECT_FLOAT_EQ(f.listener.heard[1].value, 0.0f);
    EXPECT_FLOAT_EQ(f.listener.heard[2].value, 1.0f);
}

TEST(Switch, ShowsTheImageOfItsValue) {
    struct Case {
        float value;
        CColor shown;
    };
    const Case cases[] = {{0.0f, kRed}, {0.5f, kRed}, {0.999f, kRed}, {1.0f, kBlue}, {-1.0f, kRed}, {7.0f, kBlue}};
    for (const Case& c : cases) {
        SwitchFixture f;
        f.tabSwitch->setValue(c.value);
        f.editor.idle();
        EXPECT_EQ(f.frame->pixel(158, 11), c.shown) << c.value;
        EXPECT_EQ(f.frame->pixel(325, 35), c.shown) << c.value;
        EXPECT_EQ(f.frame->pixel(200, 36), kGrey);  // nothing below its rectangle
    }
}

TEST(Switch, ClosingTheFrameWhilePressedEndsTheEdit) {
    SwitchFixture f;
    f.frame->mouseDown(CPoint(300, 20), kLButton);
    f.frame.reset();
    EXPECT_EQ(f.listener.gestures, "bce");
}
