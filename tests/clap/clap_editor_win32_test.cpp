// The Windows file's editor in a host window under Wine: created through
// clap.gui, embedded with set_parent, idled by the host's timer; its pixels
// read back and a real pointer drag (SendInput) arriving at the host as one
// gesture.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "plugins/clap/param_table.h"
#include "tests/clap/clap_ids.h"
#include "tests/clap/editor_events.h"
#include "tests/editor/dll_editor_pixels.h"
#include "tests/editor/send_input.h"
#include "tools/screenshot/host_window.h"

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;
using dll_editor_test::expectedHorizontal;
using dll_editor_test::handlePositionIn;
using dll_editor_test::kHorizontalMax;
using dll_editor_test::kHorizontalSliders;
using vantrel::hostwindow::HostWindow;
using vantrel::hostwindow::Image;

constexpr int kRow = 68;  // the rate slider's handle row

class ClapEditorWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(instance.plugin(), nullptr) << ClapFile::shared().error();
        ASSERT_NE(session.gui, nullptr);
        ASSERT_NE(session.timers, nullptr);
        // The file is loaded already: its bitmaps are the expectations.
        HMODULE module = GetModuleHandleA(clapFilePath().c_str());
        ASSERT_NE(module, nullptr);
        background = vantrel::hostwindow::loadBitmapResource(module, 128);
        track = vantrel::hostwindow::loadBitmapResource(module, 129);
        handle = vantrel::hostwindow::loadBitmapResource(module, 130);
        ASSERT_EQ(background.width, dll_editor_test::kWidth);
        ASSERT_TRUE(instance.activate(44100.0));
    }

    void open() {
        ASSERT_TRUE(session.gui->create(instance.plugin(), clap::kWindowApiWin32, false));
        embed();
    }
    // The created editor in a host window of the size it answers.
    void embed() {
        const clap::Plugin* p = instance.plugin();
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(session.gui->get_size(p, &width, &height));
        window = std::make_unique<HostWindow>(int(width), int(height), "CLAP host");
        clap::Window parent;
        parent.api = clap::kWindowApiWin32;
        parent.win32 = window->handle();
        ASSERT_TRUE(session.gui->set_parent(p, &parent));
        ASSERT_TRUE(session.gui->show(p));
        editor = window->editorWindow();
        ASSERT_NE(editor, nullptr);
        idle();
    }
    void idle() {
        for (int i = 0; i < 3; ++i) {
            HostWindow::pump();
            session.tick();
        }
        HostWindow::pump();
    }
    Image shot() { return vantrel::hostwindow::capture(editor); }
    int rateHandle() { return handlePositionIn(shot(), track, handle, kHorizontalSliders[0], false); }

    // Real input: the pointer to (x, y) of the editor, the left button.
    void pointerTo(int x, int y) {
        dll_editor_test::sendPointerTo(editor, x, y);
        idle();
    }
    void button(bool down) {
        dll_editor_test::sendButton(down);
        idle();
    }

    Host host;
    Instance instance{host, kStereoId.c_str()};
    EditorSession session{host, instance};
    Image background, track, handle;
    std::unique_ptr<HostWindow> window;
    HWND editor = nullptr;
};

TEST_F(ClapEditorWin32, ApiSizeAndTimer) {
    const clap::Plugin* p = instance.plugin();
    EXPECT_TRUE(session.gui->is_api_supported(p, clap::kWindowApiWin32, false));
    EXPECT_FALSE(session.gui->is_api_supported(p, clap::kWindowApiWin32, true)) << "embedded only";
    EXPECT_FALSE(session.gui->is_api_supported(p, clap::kWindowApiX11, false));
    EXPECT_EQ(instance.extension<void>(clap::kExtPosixFdSupport), nullptr) << "no descriptors on Windows";
    open();
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(dll_editor_test::kWidth));
    EXPECT_EQ(height, uint32_t(dll_editor_test::kHeight));
    EXPECT_TRUE(session.gui->can_resize(p));
    EXPECT_FALSE(session.gui->set_size(p, width + 1, height));
    EXPECT_TRUE(session.gui->set_size(p, width, height));
    RECT client{};
    ASSERT_TRUE(GetClientRect(editor, &client));
    EXPECT_EQ(client.right, dll_editor_test::kWidth);
    EXPECT_EQ(client.bottom, dll_editor_test::kHeight);
    EXPECT_EQ(host.log.timersRegistered, 1);
    session.gui->destroy(p);
    HostWindow::pump();
    EXPECT_EQ(host.log.timersUnregistered, 1);
    EXPECT_EQ(window->editorWindow(), nullptr) << "the editor's window is gone";
}

// The host's scale 2: the editor's window twice the size, drawn from the 2x
// artwork (the tabs' names drawn anew, not the 1x pixels doubled).
TEST_F(ClapEditorWin32, AtScaleTwoTheWindowIsTwiceAsLarge) {
    const clap::Plugin* p = instance.plugin();
    ASSERT_TRUE(session.gui->create(p, clap::kWindowApiWin32, false));
    ASSERT_TRUE(session.gui->set_scale(p, 2.0));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(session.gui->get_size(p, &width, &height));
    EXPECT_EQ(width, uint32_t(2 * dll_editor_test::kWidth));
    EXPECT_EQ(height, uint32_t(2 * dll_editor_test::kHeight));
    embed();
    const Image image = shot();
    ASSERT_EQ(image.width, 2 * dll_editor_test::kWidth);
    ASSERT_EQ(image.height, 2 * dll_editor_test::kHeight);
    EXPECT_EQ(image.at(10, 10), background.at(5, 5));
    EXPECT_GT(dll_editor_test::differencesFromEnlarged(image, dll_editor_test::kTabSwitch, background, 2), 500)
        << "the tabs are the 1x pixels enlarged";
}

TEST_F(ClapEditorWin32, ShowsTheBackgroundAndFollowsTheHost) {
    open();
    const Image image = shot();
    ASSERT_EQ(image.width, dll_editor_test::kWidth);
    for (const auto& [x, y] : {std::pair{5, 5}, {400, 300}, {482, 353}, {20, 180}})
        EXPECT_EQ(image.at(x, y), background.at(x, y)) << x << "," << y;
    EXPECT_EQ(rateHandle(), expectedHorizontal(vantrel::kDefaultRate));
    instance.flushValue(kRateId, 1.0);
    idle();
    EXPECT_EQ(rateHandle(), kHorizontalMax);
}

// Active: the edits come with the next process call.
TEST_F(ClapEditorWin32, ADragIsOneGestureForTheHost) {
    open();
    const int grab = expectedHorizontal(vantrel::kDefaultRate) + 8;
    const int flushesBefore = host.log.requestFlush;
    pointerTo(grab, kRow);
    button(true);
    for (int step = 1; step <= 4; ++step) pointerTo(grab + 20 * step, kRow);
    button(false);
    EXPECT_EQ(rateHandle(), expectedHorizontal(vantrel::kDefaultRate) + 80);
    EXPECT_GT(host.log.requestFlush, flushesBefore) << "the host is asked to flush";
    expectDragDelivered(session, kRateId, vantrel::kDefaultRate);
}

}  // namespace
