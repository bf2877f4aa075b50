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
        xhost = std::make_unique<x11_test::TestHost>(kWidth + 100, kHeight + 50);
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
    EXPECT_FALSE(session.gui->can_resize(p));
    EXPECT_FALSE(session.gui->set_size(p, 600, 400));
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
