// The Windows module's editor in a host window under Wine: a view from
// createView("editor"), embedded by HWND, idled by its own timer on the UI
// thread; its pixels read back and a real pointer drag (SendInput) arriving
// at the host as begin, perform and end edit; the host's content scale 2.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "engine/parameters.h"
#include "tests/editor/dll_editor_pixels.h"
#include "tests/editor/send_input.h"
#include "tests/vst3/editor_edits.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"
#include "tools/screenshot/host_window.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;
using dll_editor_test::expectedHorizontal;
using dll_editor_test::handlePositionIn;
using dll_editor_test::kHorizontalMax;
using dll_editor_test::kHorizontalSliders;
using vantrel::hostwindow::HostWindow;
using vantrel::hostwindow::Image;

constexpr int kRow = 68;  // the rate slider's handle row

class Vst3EditorWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(instance.ok()) << Module::shared().error();
        ASSERT_EQ(instance.controller->setComponentHandler(&handler), kResultOk);
        // The module is loaded already: its bitmaps are the expectations.
        HMODULE module = GetModuleHandleA(modulePath().c_str());
        ASSERT_NE(module, nullptr);
        background = vantrel::hostwindow::loadBitmapResource(module, 128);
        track = vantrel::hostwindow::loadBitmapResource(module, 129);
        handle = vantrel::hostwindow::loadBitmapResource(module, 130);
        ASSERT_EQ(background.width, dll_editor_test::kWidth);
        ASSERT_TRUE(instance.start(44100.0, 512));
    }
    void TearDown() override {
        if (view) {
            view->removed();
            view->release();
        }
    }

    void open() {
        view = instance.controller->createView(kViewTypeEditor);
        ASSERT_NE(view, nullptr);
        embed();
    }
    // The view attached to a host window of the size it answers.
    void embed() {
        ViewRect size{};
        ASSERT_EQ(view->getSize(&size), kResultOk);
        window = std::make_unique<HostWindow>(size.right - size.left, size.bottom - size.top, "VST 3 host");
        ASSERT_EQ(view->attached(window->handle(), kPlatformTypeHWND), kResultOk);
        editor = window->editorWindow();
        ASSERT_NE(editor, nullptr);
        idle();
    }
    // The host's message loop for a few of the view's timer periods.
    void idle() {
        for (int i = 0; i < 4; ++i) {
            HostWindow::pump();
            Sleep(35);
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

    // Before the instance, which lets it go when it is released.
    ComponentHandler handler;
    Instance instance{kKinds[0].classId};
    IPlugView* view = nullptr;
    Image background, track, handle;
    std::unique_ptr<HostWindow> window;
    HWND editor = nullptr;
};

TEST_F(Vst3EditorWin32, PlatformSizeAndAttachAgain) {
    open();
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    EXPECT_NE(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->canResize(), kResultTrue);
    RECT client{};
    ASSERT_TRUE(GetClientRect(editor, &client));
    EXPECT_EQ(client.right, dll_editor_test::kWidth);
    EXPECT_EQ(client.bottom, dll_editor_test::kHeight);
    ASSERT_EQ(view->removed(), kResultOk);
    HostWindow::pump();
    EXPECT_EQ(window->editorWindow(), nullptr) << "the editor's window is gone";
    ASSERT_EQ(view->attached(window->handle(), kPlatformTypeHWND), kResultOk);
    editor = window->editorWindow();
    ASSERT_NE(editor, nullptr);
    idle();
    EXPECT_EQ(shot().at(5, 5), background.at(5, 5));
}

// The host's content scale 2: the editor's window twice the size, drawn
// from the 2x artwork (the tabs' names drawn anew, not the 1x pixels
// doubled).
TEST_F(Vst3EditorWin32, AtScaleTwoTheWindowIsTwiceAsLarge) {
    view = instance.controller->createView(kViewTypeEditor);
    ASSERT_NE(view, nullptr);
    void* obj = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::kIid.bytes, &obj), kResultOk);
    auto* scale = static_cast<IPlugViewContentScaleSupport*>(obj);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, dll_editor_test::kWidth) << "1x until the host tells";
    ASSERT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
    scale->release();
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, 966);
    EXPECT_EQ(size.bottom - size.top, 708);
    embed();
    const Image image = shot();
    ASSERT_EQ(image.width, 966);
    ASSERT_EQ(image.height, 708);
    EXPECT_EQ(image.at(10, 10), background.at(5, 5));
    EXPECT_GT(dll_editor_test::differencesFromEnlarged(image, dll_editor_test::kTabSwitch, background, 2), 500)
        << "the tabs are the 1x pixels enlarged";
}

TEST_F(Vst3EditorWin32, ShowsTheBackgroundAndFollowsTheHost) {
    open();
    const Image image = shot();
    ASSERT_EQ(image.width, dll_editor_test::kWidth);
    for (const auto& [x, y] : {std::pair{5, 5}, {400, 300}, {482, 353}, {20, 180}})
        EXPECT_EQ(image.at(x, y), background.at(x, y)) << x << "," << y;
    EXPECT_EQ(rateHandle(), expectedHorizontal(vantrel::kDefaultRate));
    instance.controller->setParamNormalized(kRateId, 1.0);
    idle();
    EXPECT_EQ(rateHandle(), kHorizontalMax) << "a host's value reaches the slider at the next idle";
}

TEST_F(Vst3EditorWin32, ADragIsBeginPerformEndForTheHost) {
    open();
    const int grab = expectedHorizontal(vantrel::kDefaultRate) + 8;
    pointerTo(grab, kRow);
    button(true);
    for (int step = 1; step <= 4; ++step) pointerTo(grab + 20 * step, kRow);
    button(false);
    EXPECT_EQ(rateHandle(), expectedHorizontal(vantrel::kDefaultRate) + 80);
    expectOneRateDrag(handler, *instance.controller);
}

}  // namespace
