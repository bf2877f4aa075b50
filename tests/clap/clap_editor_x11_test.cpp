// The Linux file's editor in a host window under Xvfb: created through
// clap.gui, embedded with set_parent, idled by the host's timer; its pixels
// read back from the screen and a real pointer drag (XTEST) arriving at the
// host as one gesture.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "plugins/clap/param_table.h"
#include "tests/clap/clap_ids.h"
#include "tests/clap/editor_events.h"
#include "tests/gui/x11/editor_screen.h"
#include "tests/gui/x11/x_test_host.h"

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;

using x11_test::Bitmap;
using x11_test::expectedHandleLeft;
using x11_test::kHandleHalf;
using x11_test::kHandleMax;
using x11_test::kHandleRow;
using x11_test::loadBitmap;
constexpr int kWidth = x11_test::kEditorWidth;
constexpr int kHeight = x11_test::kEditorHeight;

class ClapEditorX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // Room for the editor at 2x.
        xhost = std::make_unique<x11_test::TestHost>(2 * kWidth + 20, 2 * kHeight + 20);
        ASSERT_TRUE(xhost->hasWindow());
        ASSERT_TRUE(xhost->hasXTest());
        ASSERT_NE(instance.plugin(), nullptr) << ClapFile::shared().error();
        ASSERT_NE(session.gui, nullptr);
        ASSERT_NE(session.timers, nullptr);
        background = loadBitmap("128_background.bmp");
        handle = loadBitmap("130_horizontal_handle.bmp");
        ASSERT_EQ(background.width, kWidth);
        ASSERT_EQ(handle.width, 2 * kHandleHalf + 1);
    }

    void open() {
        ASSERT_TRUE(session.gui->create(instance.plugin(), clap::kWindowApiX11, false));
        clap::Window parent;
        parent.api = clap::kWindowApiX11;
        parent.x11 = xhost->window();
        ASSERT_TRUE(session.gui->set_parent(instance.plugin(), &parent));
        ASSERT_TRUE(session.gui->show(instance.plugin()));
        editor = childOf(xhost->window());
        ASSERT_NE(editor, 0u);
        ASSERT_TRUE(until([&] { return onScreen(5, 5) == background.at(5, 5); })) << "never drawn";
    }

    Window childOf(Window parent) const { return x11_test::firstChild(xhost->display(), parent); }

    bool until(const std::function<bool()>& done) {
        return x11_test::pumpUntil([&] { session.tick(); }, done);
    }
    uint32_t onScreen(int x, int y) const { return x11_test::packed(xhost->pixel(editor, x, y)); }
    int rateHandleLeft() const { return x11_test::rateHandleLeft(*xhost, editor, handle); }

    std::unique_ptr<x11_test::TestHost> xhost;
    Host host;
    Instance instance{host, kStereoId.c_str()};
    EditorSession session{host, instance};
    Bitmap background, handle;
    Window editor = 0;
};

TEST_F(ClapEditorX11, ApiSizeAndIdleSources) {
    const clap::Plugin* p = instance.plugin();
    EXPECT_TRUE(session.gui->is_api_supported(p, clap::kWindowApiX11, false));
    EXPECT_FALSE(session.gui->is_api_supported(p, clap::kWindowApiX11, true)) << "embedded only";
    EXPECT_FALSE(session.gui->is_api_supported(p, clap::kWindowApiWin32, false));
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(session.gui->get_preferred_api(p, &api, &floating));
    EXPECT_STREQ(api, clap::kWindowApiX11);
    EXPECT_FALSE(floating);
    EXPECT_FALSE(session.gui->create(p, clap::kWindowApiWin32, false));
    // Asked before an editor exists: the size an editor would have.
    EXPECT_TRUE(session.gui->set_size(p, kWidth, kHeight));

    open();
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(kWidth));
    EXPECT_EQ(height, uint32_t(kHeight));
    EXPECT_TRUE(session.gui->can_resize(p));
    EXPECT_FALSE(session.gui->set_size(p, 600, 400)) << "not the size of a scale";
    EXPECT_TRUE(session.gui->set_size(p, width, height));
    EXPECT_EQ(host.log.timersRegistered, 1);
    EXPECT_GT(host.log.lastTimerPeriod, 0u);
    ASSERT_EQ(host.log.fdsRegistered, 1) << "the display connection's descriptor";
    EXPECT_GE(host.log.lastFd, 0);
    // The descriptor wakes the editor as the timer does.
    const auto* fds = instance.extension<clap::PluginPosixFdSupport>(clap::kExtPosixFdSupport);
    ASSERT_NE(fds, nullptr);
    fds->on_fd(p, host.log.lastFd, clap::kPosixFdRead);

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(xhost->display(), editor, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    session.gui->destroy(p);
    EXPECT_EQ(host.log.fdsUnregistered, 1);
    EXPECT_EQ(host.log.timersUnregistered, 1);
    xhost->sync();
    EXPECT_EQ(childOf(xhost->window()), 0u) << "the editor's window is gone";
}

TEST_F(ClapEditorX11, ShowsTheBackgroundAndFollowsTheHost) {
    open();
    for (const auto& [x, y] : {std::pair{5, 5}, {400, 300}, {482, 353}, {20, 180}})
        EXPECT_EQ(onScreen(x, y), background.at(x, y)) << x << "," << y;
    EXPECT_EQ(rateHandleLeft(), expectedHandleLeft(vantrel::kDefaultRate));
    // A value from the host (here through flush) moves the handle.
    instance.flushValue(kRateId, 1.0);
    EXPECT_TRUE(until([&] { return rateHandleLeft() == kHandleMax; }));
}

// The host's scale: the window at twice the size, drawn from the 2x
// artwork (not the 1x pixels enlarged), and a drag of 2n pixels there sets
// the value a drag of n sets at 1x.
TEST_F(ClapEditorX11, AtScaleTwoTheWindowIsTwiceAsLargeAndSharp) {
    const clap::Plugin* p = instance.plugin();
    open();
    // A drag of 40 pixels at 1x, then the value put back.
    const int grab = expectedHandleLeft(vantrel::kDefaultRate) + kHandleHalf;
    const auto drag = [&](int scale) {
        xhost->moveTo(editor, grab * scale, kHandleRow * scale);
        xhost->button(true);
        for (int step = 1; step <= 2; ++step) {
            xhost->moveTo(editor, (grab + 20 * step) * scale, kHandleRow * scale);
            xhost->sync();
            for (int i = 0; i < 5; ++i) session.tick();
        }
        xhost->button(false);
        xhost->sync();
        for (int i = 0; i < 5; ++i) session.tick();
        return expectOneGesture(session.deliveredEdits(), kRateId);
    };
    const double atOne = drag(1);
    ASSERT_GT(atOne, vantrel::kDefaultRate);
    instance.flushValue(kRateId, vantrel::kDefaultRate);

    ASSERT_TRUE(session.gui->set_scale(p, 2.0));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(2 * kWidth));
    EXPECT_EQ(height, uint32_t(2 * kHeight));
    xhost->sync();
    editor = childOf(xhost->window());
    ASSERT_NE(editor, 0u);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(xhost->display(), editor, &attributes));
    EXPECT_EQ(attributes.width, 2 * kWidth);
    EXPECT_EQ(attributes.height, 2 * kHeight);
    // Flat texture is the 1x pixel in a 2 x 2 block; the tabs' names and
    // corners are drawn anew, so there the screen differs from the block.
    ASSERT_TRUE(until([&] { return onScreen(11, 11) == background.at(5, 5); })) << "never drawn";
    EXPECT_EQ(onScreen(10, 10), background.at(5, 5));
    int redrawn = 0;
    for (int y = 2 * 11; y < 2 * 36; ++y)
        for (int x = 2 * 158; x < 2 * 326; ++x) redrawn += onScreen(x, y) != background.at(x / 2, y / 2);
    EXPECT_GT(redrawn, 500) << "the tabs are the 1x pixels enlarged";

    EXPECT_EQ(drag(2), atOne) << "a drag of twice the pixels at 2x sets what one did at 1x";

    // Resizing snaps to the scales with the aspect kept.
    clap::GuiResizeHints hints{};
    ASSERT_TRUE(session.gui->get_resize_hints(p, &hints));
    EXPECT_TRUE(hints.preserve_aspect_ratio);
    EXPECT_EQ(hints.aspect_ratio_width * uint32_t(kHeight), hints.aspect_ratio_height * uint32_t(kWidth));
    uint32_t w = 1500, h = 1000;
    ASSERT_TRUE(session.gui->adjust_size(p, &w, &h));
    EXPECT_EQ(w, uint32_t(3 * kWidth)) << "1500 x 1000 is nearest to 3x";
    EXPECT_EQ(h, uint32_t(3 * kHeight));
    w = 100, h = 100;
    ASSERT_TRUE(session.gui->adjust_size(p, &w, &h));
    EXPECT_EQ(w, uint32_t(kWidth)) << "never below 1x";
    ASSERT_TRUE(session.gui->set_size(p, kWidth, kHeight));
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(kWidth));
}

// The zoom menu by real input: a right click on the background opens it, a
// click on "200 %" brings the editor back at twice the size, the host is
// asked for that size, and the choice is saved with the state and taken by
// the next editor of an instance that loads it.
TEST_F(ClapEditorX11, TheZoomMenuChoosesTheScaleAndTheStateKeepsIt) {
    const clap::Plugin* p = instance.plugin();
    open();
    const auto rightClick = [&](int x, int y) {
        xhost->moveTo(editor, x, y);
        xhost->button(true, 3);
        xhost->button(false, 3);
        for (int i = 0; i < 5; ++i) session.tick();
    };
    // The menu's rows: 100 %, 200 %, 300 %, follow the host; 16 pixels each
    // from one pixel below where the click was.
    rightClick(30, 200);
    ASSERT_TRUE(until([&] { return onScreen(31, 201) == x11_test::packed(kWhiteCColor); })) << "no menu";
    xhost->click(editor, 60, 200 + 1 + 16 + 8);
    ASSERT_TRUE(until([&] { return host.log.resizeRequests == 1; }));
    EXPECT_EQ(host.log.lastResizeWidth, uint32_t(2 * kWidth));
    EXPECT_EQ(host.log.lastResizeHeight, uint32_t(2 * kHeight));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(2 * kWidth));
    xhost->sync();
    editor = childOf(xhost->window());
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(xhost->display(), editor, &attributes));
    EXPECT_EQ(attributes.width, 2 * kWidth);
    // A host's scale does not override the user's zoom; a size dragged to
    // does, becoming the zoom.
    ASSERT_TRUE(session.gui->set_scale(p, 1.0));
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(2 * kWidth));
    ASSERT_TRUE(session.gui->set_size(p, 3 * kWidth, 3 * kHeight));
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(3 * kWidth));
    ASSERT_TRUE(session.gui->set_size(p, 2 * kWidth, 2 * kHeight));

    OutStream out;
    ASSERT_TRUE(instance.state()->save(p, out.stream()));
    Instance reopened(host, kStereoId.c_str());
    InStream in(out.bytes);
    ASSERT_TRUE(reopened.state()->load(reopened.plugin(), in.stream()));
    const auto* gui = reopened.extension<clap::PluginGui>(clap::kExtGui);
    ASSERT_TRUE(gui->create(reopened.plugin(), clap::kWindowApiX11, false));
    ASSERT_TRUE(gui->get_size(reopened.plugin(), &width, &height));
    EXPECT_EQ(width, uint32_t(2 * kWidth)) << "the zoom came back with the state";
    gui->destroy(reopened.plugin());
}

// Inactive: the edits come with params.flush.
TEST_F(ClapEditorX11, ADragIsOneGestureForTheHost) {
    open();
    const int grab = expectedHandleLeft(vantrel::kDefaultRate) + kHandleHalf;
    const int flushesBefore = host.log.requestFlush;
    xhost->moveTo(editor, grab, kHandleRow);
    xhost->button(true);
    for (int step = 1; step <= 4; ++step) {
        xhost->moveTo(editor, grab + 20 * step, kHandleRow);
        xhost->sync();
        for (int i = 0; i < 5; ++i) session.tick();
    }
    xhost->button(false);
    ASSERT_TRUE(until([&] { return rateHandleLeft() == expectedHandleLeft(vantrel::kDefaultRate) + 80; }));
    for (int i = 0; i < 5; ++i) session.tick();
    EXPECT_GT(host.log.requestFlush, flushesBefore) << "the host is asked to flush";
    expectDragDelivered(session, kRateId, vantrel::kDefaultRate);
}

// The host destroys the editor while the mouse still holds the handle: the
// gesture ends with it, delivered as any edit is.
TEST_F(ClapEditorX11, DestroyedMidDragTheGestureEnds) {
    open();
    const int grab = expectedHandleLeft(vantrel::kDefaultRate) + kHandleHalf;
    xhost->moveTo(editor, grab, kHandleRow);
    xhost->button(true);
    xhost->moveTo(editor, grab + 40, kHandleRow);
    ASSERT_TRUE(until([&] { return rateHandleLeft() == expectedHandleLeft(vantrel::kDefaultRate) + 40; }));
    session.gui->destroy(instance.plugin());
    xhost->button(false);
    expectDragDelivered(session, kRateId, vantrel::kDefaultRate);
}

}  // namespace
