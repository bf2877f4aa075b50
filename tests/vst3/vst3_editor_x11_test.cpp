// The Linux module's editor in a host window under Xvfb: a view from
// createView("editor"), embedded by its X window id, idled by the host
// frame's run loop (timer and descriptor); its pixels read back from the
// screen, a real pointer drag (XTEST) arriving at the host as begin,
// perform and end edit, and views made and dropped while audio runs.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/parameters.h"
#include "tests/gui/x11/editor_screen.h"
#include "tests/gui/x11/x_test_host.h"
#include "tests/vst3/editor_edits.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

using x11_test::Bitmap;
using x11_test::expectedHandleLeft;
using x11_test::kHandleHalf;
using x11_test::kHandleMax;
using x11_test::kHandleRow;
using x11_test::loadBitmap;
constexpr int kWidth = x11_test::kEditorWidth;
constexpr int kHeight = x11_test::kEditorHeight;

// The host's frame around the view, with its run loop: handlers are kept
// (with a reference) until unregistered, and run when the test ticks.
class HostFrame final : public IPlugFrame, public IRunLoop {
public:
    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        *obj = nullptr;
        if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPlugFrame::kIid)) *obj = static_cast<IPlugFrame*>(this);
        if (sameUid(iid, IRunLoop::kIid)) *obj = static_cast<IRunLoop*>(this);
        if (!*obj) return kNoInterface;
        addRef();
        return kResultOk;
    }
    uint32_t VST3_CALL addRef() override { return ++refs; }
    uint32_t VST3_CALL release() override { return --refs; }
    TResult VST3_CALL resizeView(IPlugView*, ViewRect*) override { return kResultFalse; }

    TResult VST3_CALL registerEventHandler(IEventHandler* handler, FileDescriptor fd) override {
        handler->addRef();
        fdHandler = handler;
        watchedFd = fd;
        ++fdsRegistered;
        return kResultOk;
    }
    TResult VST3_CALL unregisterEventHandler(IEventHandler* handler) override {
        if (handler != fdHandler) return kInvalidArgument;
        fdHandler->release();
        fdHandler = nullptr;
        ++fdsUnregistered;
        return kResultOk;
    }
    TResult VST3_CALL registerTimer(ITimerHandler* handler, TimerInterval ms) override {
        handler->addRef();
        timer = handler;
        period = ms;
        ++timersRegistered;
        return kResultOk;
    }
    TResult VST3_CALL unregisterTimer(ITimerHandler* handler) override {
        if (handler != timer) return kInvalidArgument;
        timer->release();
        timer = nullptr;
        ++timersUnregistered;
        return kResultOk;
    }

    void tick() {
        if (timer) timer->onTimer();
    }

    std::atomic<uint32_t> refs{1};
    IEventHandler* fdHandler = nullptr;
    ITimerHandler* timer = nullptr;
    int watchedFd = -1;
    TimerInterval period = 0;
    int fdsRegistered = 0, fdsUnregistered = 0, timersRegistered = 0, timersUnregistered = 0;
};

class Vst3EditorX11 : public ::testing::Test {
protected:
    void SetUp() override {
        xhost = std::make_unique<x11_test::TestHost>(kWidth + 100, kHeight + 50);
        ASSERT_TRUE(xhost->hasWindow());
        ASSERT_TRUE(xhost->hasXTest());
        ASSERT_TRUE(instance.ok()) << Module::shared().error();
        ASSERT_EQ(instance.controller->setComponentHandler(&handler), kResultOk);
        background = loadBitmap("128_background.bmp");
        handle = loadBitmap("130_horizontal_handle.bmp");
        ASSERT_EQ(background.width, kWidth);
    }
    void TearDown() override {
        if (view) close();
    }

    void open() {
        view = instance.controller->createView(kViewTypeEditor);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        ASSERT_EQ(view->attached(xhost->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        editor = childOf(xhost->window());
        ASSERT_NE(editor, 0u);
        ASSERT_TRUE(until([&] { return onScreen(5, 5) == background.at(5, 5); })) << "never drawn";
    }
    void close() {
        view->removed();
        view->setFrame(nullptr);
        EXPECT_EQ(view->release(), 0u) << "the host's reference was the last";
        view = nullptr;
    }

    Window childOf(Window parent) const { return x11_test::firstChild(xhost->display(), parent); }
    bool until(const std::function<bool()>& done) {
        return x11_test::pumpUntil([&] { frame.tick(); }, done);
    }
    uint32_t onScreen(int x, int y) const { return x11_test::packed(xhost->pixel(editor, x, y)); }
    int rateHandleLeft() const { return x11_test::rateHandleLeft(*xhost, editor, handle); }

    std::unique_ptr<x11_test::TestHost> xhost;
    // Before the instance, which lets it go when it is released.
    ComponentHandler handler;
    Instance instance{kKinds[0].classId};
    HostFrame frame;
    IPlugView* view = nullptr;
    Bitmap background, handle;
    Window editor = 0;
};

TEST_F(Vst3EditorX11, PlatformSizeAndTheRunLoop) {
    EXPECT_EQ(instance.controller->createView("another"), nullptr);
    EXPECT_EQ(instance.controller->createView(nullptr), nullptr);
    open();
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_NE(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, kWidth);
    EXPECT_EQ(size.bottom - size.top, kHeight);
    EXPECT_NE(view->canResize(), kResultTrue);
    ViewRect other{0, 0, 600, 400};
    EXPECT_NE(view->onSize(&other), kResultOk);
    ASSERT_EQ(view->checkSizeConstraint(&other), kResultTrue);
    EXPECT_EQ(other.right, kWidth);
    EXPECT_EQ(other.bottom, kHeight);
    EXPECT_EQ(frame.timersRegistered, 1);
    EXPECT_GT(frame.period, 0u);
    ASSERT_EQ(frame.fdsRegistered, 1) << "the display connection's descriptor";
    EXPECT_GE(frame.watchedFd, 0);
    frame.fdHandler->onFDIsSet(frame.watchedFd);  // wakes the editor as the timer does

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(xhost->display(), editor, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    view->removed();
    EXPECT_EQ(frame.fdsUnregistered, 1);
    EXPECT_EQ(frame.timersUnregistered, 1);
    xhost->sync();
    EXPECT_EQ(childOf(xhost->window()), 0u) << "the editor's window is gone";
    // Attached again, as hosts do when they show the editor once more.
    ASSERT_EQ(view->attached(xhost->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    editor = childOf(xhost->window());
    EXPECT_TRUE(until([&] { return onScreen(5, 5) == background.at(5, 5); }));
    close();
    EXPECT_EQ(frame.refs, 1u) << "the view let the frame go";
}

TEST_F(Vst3EditorX11, ShowsTheBackgroundAndFollowsTheHost) {
    open();
    for (const auto& [x, y] : {std::pair{5, 5}, {400, 300}, {482, 353}, {20, 180}})
        EXPECT_EQ(onScreen(x, y), background.at(x, y)) << x << "," << y;
    EXPECT_EQ(rateHandleLeft(), expectedHandleLeft(vantrel::kDefaultRate));
    instance.controller->setParamNormalized(kRateId, 1.0);
    EXPECT_TRUE(until([&] { return rateHandleLeft() == kHandleMax; })) << "a host's value reaches the slider";
}

TEST_F(Vst3EditorX11, ADragIsBeginPerformEndForTheHost) {
    open();
    const int grab = expectedHandleLeft(vantrel::kDefaultRate) + kHandleHalf;
    xhost->moveTo(editor, grab, kHandleRow);
    xhost->button(true);
    for (int step = 1; step <= 4; ++step) {
        xhost->moveTo(editor, grab + 20 * step, kHandleRow);
        xhost->sync();
        for (int i = 0; i < 5; ++i) frame.tick();
    }
    xhost->button(false);
    ASSERT_TRUE(until([&] { return rateHandleLeft() == expectedHandleLeft(vantrel::kDefaultRate) + 80; }));
    for (int i = 0; i < 5; ++i) frame.tick();
    expectOneRateDrag(handler, *instance.controller);
}

TEST_F(Vst3EditorX11, ViewsComeAndGoWhileAudioRuns) {
    ASSERT_TRUE(instance.start(44100.0, 64));
    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> in(64, 0.1f), out(64);
        float* ins[2] = {in.data(), in.data()};
        float* outs[2] = {out.data(), out.data()};
        ProcessContext context = playingContext(44100.0, 120.0, 0.0, 0.0);
        ParameterChanges changes;
        while (running) {
            changes.clear();
            instance.process(ins, outs, 2, 64, nullptr, &changes, &context);
            context.projectTimeMusic += 64.0 / 44100.0 * 2.0;
        }
    });
    for (int round = 0; round < 4; ++round) {
        open();
        for (int i = 0; i < 3; ++i) frame.tick();
        close();
    }
    running = false;
    audio.join();
    EXPECT_EQ(frame.timersRegistered, frame.timersUnregistered);
    EXPECT_EQ(frame.fdsRegistered, frame.fdsUnregistered);
}

}  // namespace
