// The Linux module's editor in a host window under Xvfb: a view from
// createView("editor"), embedded by its X window id, idled by the host
// frame's run loop (timer and descriptor); its pixels read back from the
// screen, a real pointer drag (XTEST) arriving at the host as begin,
// perform and end edit, and views made and dropped while audio runs; the
// host's content scale, the sizes a resizing host is given, and the zoom
// menu by real input asking the host frame for its size.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <cmath>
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
    // As hosts do: the window takes the size, then the view is told.
    TResult VST3_CALL resizeView(IPlugView* view, ViewRect* size) override {
        ++resizes;
        resized = *size;
        return view->onSize(size);
    }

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
    int resizes = 0;
    ViewRect resized{};
};

int widthOf(const ViewRect& r) { return r.right - r.left; }
int heightOf(const ViewRect& r) { return r.bottom - r.top; }

class Vst3EditorX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // Room for the editor at 2x.
        xhost = std::make_unique<x11_test::TestHost>(2 * kWidth + 20, 2 * kHeight + 20);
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

    void create() {
        view = instance.controller->createView(kViewTypeEditor);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
    }
    // At scale, the background's pixel (5, 5) is a block of scale x scale.
    void open(int scale = 1) {
        if (!view) create();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->attached(xhost->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        editor = childOf(xhost->window());
        ASSERT_NE(editor, 0u);
        const int at = 5 * scale + scale / 2;
        ASSERT_TRUE(until([&] { return onScreen(at, at) == background.at(5, 5); })) << "never drawn";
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
    ViewRect size() const {
        ViewRect r{};
        EXPECT_EQ(view->getSize(&r), kResultOk);
        return r;
    }
    // The editor's window after the view rebuilt it, and its size.
    std::pair<int, int> windowSize() {
        xhost->sync();
        editor = childOf(xhost->window());
        XWindowAttributes attributes{};
        if (!editor || !XGetWindowAttributes(xhost->display(), editor, &attributes)) return {0, 0};
        return {attributes.width, attributes.height};
    }
    IPlugViewContentScaleSupport* scaling() const {
        void* obj = nullptr;
        EXPECT_EQ(view->queryInterface(IPlugViewContentScaleSupport::kIid.bytes, &obj), kResultOk);
        auto* found = static_cast<IPlugViewContentScaleSupport*>(obj);
        if (found) found->release();  // the view holds it
        return found;
    }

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
    EXPECT_EQ(view->canResize(), kResultTrue);
    ViewRect other{0, 0, 600, 400};
    EXPECT_NE(view->onSize(&other), kResultOk);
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

// A resizing host's sizes snap to the scales with the aspect kept, the
// rectangle's corner staying; onSize takes only those sizes, and getSize
// answers the size taken.
TEST_F(Vst3EditorX11, SizesSnapToTheScales) {
    create();
    struct Case {
        ViewRect asked;
        int scale;
    };
    const Case constraints[] = {
        {{0, 0, 600, 400}, 1},     {{0, 0, 100, 100}, 1},        {{0, 0, 2 * kWidth, 2 * kHeight}, 2},
        {{10, 20, 1010, 2020}, 2}, {{0, 0, 1500, 1000}, 3},      {{0, 0, 5000, 5000}, 3},
        {{0, 0, 900, 900}, 2},     {{0, 0, 2 * kWidth, 400}, 1},
    };
    for (const Case& c : constraints) {
        ViewRect r = c.asked;
        ASSERT_EQ(view->checkSizeConstraint(&r), kResultTrue);
        EXPECT_EQ(r.left, c.asked.left);
        EXPECT_EQ(r.top, c.asked.top);
        EXPECT_EQ(widthOf(r), c.scale * kWidth) << widthOf(c.asked) << " x " << heightOf(c.asked);
        EXPECT_EQ(heightOf(r), c.scale * kHeight) << widthOf(c.asked) << " x " << heightOf(c.asked);
    }
    const Case sizes[] = {
        {{0, 0, 2 * kWidth, 2 * kHeight}, 2},
        {{0, 0, 600, 400}, 0},
        {{5, 5, 5 + 3 * kWidth, 5 + 3 * kHeight}, 3},
        {{0, 0, 2 * kWidth, 2 * kHeight + 1}, 0},
        {{0, 0, kWidth, kHeight}, 1},
    };
    for (const Case& c : sizes) {
        const int before = widthOf(size());
        ViewRect r = c.asked;
        EXPECT_EQ(view->onSize(&r) == kResultOk, c.scale > 0) << widthOf(c.asked) << " x " << heightOf(c.asked);
        EXPECT_EQ(widthOf(size()), c.scale > 0 ? c.scale * kWidth : before);
    }
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
}

// The host's content scale: the nearest whole scale, set before or after
// the view is attached; at 2x the window is 966 x 708, drawn from the 2x
// artwork (not the 1x pixels enlarged), its new display connection watched
// in place of the old one.
TEST_F(Vst3EditorX11, AtScaleTwoTheWindowIsTwiceAsLargeAndSharp) {
    create();
    IPlugViewContentScaleSupport* scale = scaling();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(widthOf(size()), kWidth) << "no Xft.dpi on the test's display: 1x";
    EXPECT_NE(scale->setContentScaleFactor(0.0f), kResultOk);
    EXPECT_NE(scale->setContentScaleFactor(NAN), kResultOk);
    for (const auto& [factor, expected] : {std::pair{1.25f, 1}, {1.5f, 2}, {2.0f, 2}, {3.0f, 3}, {8.0f, 3}}) {
        ASSERT_EQ(scale->setContentScaleFactor(factor), kResultOk);
        EXPECT_EQ(widthOf(size()), expected * kWidth) << factor;
    }
    ASSERT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
    open(2);
    EXPECT_EQ(windowSize(), std::pair(2 * kWidth, 2 * kHeight)) << "attached at the host's scale";
    ASSERT_EQ(scale->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_EQ(windowSize(), std::pair(kWidth, kHeight));
    ASSERT_TRUE(until([&] { return onScreen(5, 5) == background.at(5, 5); }));

    const int fds = frame.fdsRegistered;
    ASSERT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
    const ViewRect r = size();
    EXPECT_EQ(widthOf(r), 966);
    EXPECT_EQ(heightOf(r), 708);
    EXPECT_EQ(windowSize(), std::pair(966, 708));
    EXPECT_EQ(frame.fdsRegistered, fds + 1) << "the new window's connection";
    EXPECT_EQ(frame.fdsRegistered - frame.fdsUnregistered, 1) << "and only it";
    frame.fdHandler->onFDIsSet(frame.watchedFd);
    // Flat texture is the 1x pixel in a 2 x 2 block; the tabs' names and
    // corners are drawn anew, so there the screen differs from the block.
    ASSERT_TRUE(until([&] { return onScreen(11, 11) == background.at(5, 5); })) << "never drawn";
    EXPECT_EQ(onScreen(965, 707), background.at(482, 353));
    int redrawn = 0;
    for (int y = 2 * 11; y < 2 * 36; ++y)
        for (int x = 2 * 158; x < 2 * 326; ++x) redrawn += onScreen(x, y) != background.at(x / 2, y / 2);
    EXPECT_GT(redrawn, 500) << "the tabs are the 1x pixels enlarged";
    EXPECT_EQ(frame.resizes, 0) << "the host's own factor needs no request";
}

// The zoom menu by real input: a right click on the background opens it, a
// click on "200 %" brings the editor back at twice the size and asks the
// host frame for that size; a host's factor does not override the choice,
// a size dragged to does; the state keeps it and an instance that loads
// the state opens its next view at that zoom.
TEST_F(Vst3EditorX11, TheZoomMenuAsksTheHostAndTheStateKeepsIt) {
    open();
    MemoryStream unzoomed;
    ASSERT_EQ(instance.component->getState(&unzoomed), kResultOk);
    // The menu's rows: 100 %, 200 %, 300 %, follow the host; 16 pixels each
    // from one pixel below where the click was.
    xhost->moveTo(editor, 30, 200);
    xhost->button(true, 3);
    xhost->button(false, 3);
    ASSERT_TRUE(until([&] { return onScreen(31, 201) == x11_test::packed(kWhiteCColor); })) << "no menu";
    xhost->click(editor, 60, 200 + 1 + 16 + 8);
    ASSERT_TRUE(until([&] { return frame.resizes == 1; }));
    EXPECT_EQ(widthOf(frame.resized), 966);
    EXPECT_EQ(heightOf(frame.resized), 708);
    EXPECT_EQ(widthOf(size()), 966);
    EXPECT_EQ(windowSize(), std::pair(966, 708));
    EXPECT_EQ(frame.fdsRegistered - frame.fdsUnregistered, 1) << "the new window's connection, alone";

    IPlugViewContentScaleSupport* scale = scaling();
    ASSERT_EQ(scale->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_EQ(widthOf(size()), 966) << "the user's zoom comes first";
    ViewRect three{0, 0, 3 * kWidth, 3 * kHeight};
    ASSERT_EQ(view->onSize(&three), kResultOk);
    EXPECT_EQ(widthOf(size()), 3 * kWidth);
    ViewRect two{0, 0, 2 * kWidth, 2 * kHeight};
    ASSERT_EQ(view->onSize(&two), kResultOk);
    EXPECT_EQ(frame.resizes, 1) << "the host's own sizes need no request";

    MemoryStream zoomed;
    ASSERT_EQ(instance.component->getState(&zoomed), kResultOk);
    EXPECT_EQ(zoomed.bytes.size(), unzoomed.bytes.size() + 4) << "the zoom after the values";
    EXPECT_TRUE(std::equal(unzoomed.bytes.begin() + 8, unzoomed.bytes.end(), zoomed.bytes.begin() + 8))
        << "the same values";
    Instance reopened{kKinds[0].classId};
    ASSERT_TRUE(reopened.ok());
    MemoryStream in(zoomed.bytes);
    ASSERT_EQ(reopened.component->setState(&in), kResultOk);
    IPlugView* next = reopened.controller->createView(kViewTypeEditor);
    ASSERT_NE(next, nullptr);
    ViewRect r{};
    ASSERT_EQ(next->getSize(&r), kResultOk);
    EXPECT_EQ(widthOf(r), 966) << "the zoom came back with the state";
    EXPECT_EQ(heightOf(r), 708);
    EXPECT_EQ(next->release(), 0u);
    // A state without a zoom follows the host again.
    MemoryStream back(unzoomed.bytes);
    ASSERT_EQ(reopened.component->setState(&back), kResultOk);
    next = reopened.controller->createView(kViewTypeEditor);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getSize(&r), kResultOk);
    EXPECT_EQ(widthOf(r), kWidth);
    EXPECT_EQ(next->release(), 0u);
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
