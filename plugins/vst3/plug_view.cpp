// The editor embedded in the host's window: an HWND on Windows, an X window
// id (XEmbed) on Linux, at the editor's size: its background's times the
// scale the host sets (setContentScaleFactor) or picks by resizing (whole
// scales only, the aspect fixed), or the user's zoom. Its idle comes, on
// Linux, from the host frame's run loop (a timer, and the display
// connection's descriptor) and, on Windows, from a thread timer of the
// host's UI thread. All of it runs on that thread; the editor reaches the
// audio side only through the instance's EditController (atomics).
#include "plugins/vst3/plug_view.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/shown_values.h"
#include "editor/vantrel_editor.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/display_scale.h"
#include "platform/gui/frame_platform.h"
#include "plugins/vst3/vantrel_component.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vantrel::vst3fx {

namespace {

using namespace vst3;

constexpr uint32_t kTimerPeriodMs = 30;

#if defined(_WIN32)
constexpr const char* kPlatformType = kPlatformTypeHWND;
#else
constexpr const char* kPlatformType = kPlatformTypeX11EmbedWindowID;
#endif

ViewRect sizeAt(int scale) {
    const CPoint size = VantrelEditor::windowSize();
    return {0, 0, int32_t(size.h * scale), int32_t(size.v * scale)};
}

class PlugView final : public IPlugView,
                       public IPlugViewContentScaleSupport
#if !defined(_WIN32)
    ,
                       public IEventHandler,
                       public ITimerHandler
#endif
{
public:
    explicit PlugView(VantrelComponent& instance) : owner(instance), editor(instance) {
        owner.addRef();  // the instance outlives its view

        // Until the host sets a factor: the display's own (Xft.dpi) on X11,
        // 1 on Windows, where hosts tell the window's DPI through
        // setContentScaleFactor; a zoom the user chose (kept in the state)
        // comes before either.
#if defined(_WIN32)
        editor.setScaleFactor(1.0);
#else
        editor.setScaleFactor(gui::displayScaleFactor(nullptr));
#endif
    }

    bool complete() const { return editor.isComplete(); }

    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        if (!obj) return kInvalidArgument;
        void* found = nullptr;
        if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPlugView::kIid)) found = static_cast<IPlugView*>(this);
        if (sameUid(iid, IPlugViewContentScaleSupport::kIid)) found = static_cast<IPlugViewContentScaleSupport*>(this);
#if !defined(_WIN32)
        if (sameUid(iid, IEventHandler::kIid)) found = static_cast<IEventHandler*>(this);
        if (sameUid(iid, ITimerHandler::kIid)) found = static_cast<ITimerHandler*>(this);
#endif
        *obj = found;
        if (!found) return kNoInterface;
        addRef();
        return kResultOk;
    }
    uint32_t VST3_CALL addRef() override { return refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    uint32_t VST3_CALL release() override {
        const uint32_t left = refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

    TResult VST3_CALL isPlatformTypeSupported(FIDString type) override {
        return type && std::strcmp(type, kPlatformType) == 0 ? kResultTrue : kResultFalse;
    }

    TResult VST3_CALL attached(void* parent, FIDString type) override {
        if (!parent || isPlatformTypeSupported(type) != kResultTrue) return kResultFalse;
        if (editor.isOpen()) return kResultFalse;
        if (!editor.open(parent)) return kResultFalse;
        startIdle();
        idle();
        return kResultOk;
    }

    TResult VST3_CALL removed() override {
        stopIdle();
        if (editor.isOpen()) editor.close();
        return kResultOk;
    }

    TResult VST3_CALL onWheel(float) override { return kResultFalse; }
    TResult VST3_CALL onKeyDown(char16, int16_t, int16_t) override { return kResultFalse; }
    TResult VST3_CALL onKeyUp(char16, int16_t, int16_t) override { return kResultFalse; }

    TResult VST3_CALL getSize(ViewRect* size) override {
        if (!size) return kInvalidArgument;
        *size = sizeAt(editor.getScale());
        return kResultOk;
    }

    // Only the size of one of the scales, which the editor then takes.
    TResult VST3_CALL onSize(ViewRect* size) override {
        if (!size) return kInvalidArgument;
        const int32_t width = size->right - size->left, height = size->bottom - size->top;
        const int scale = VantrelEditor::scaleFitting(width, height);
        const ViewRect own = sizeAt(scale);
        if (width != own.right || height != own.bottom) return kResultFalse;
        // A size picked by dragging is the user's choice too: it replaces a
        // zoom chosen in the menu.
        if (owner.editorZoom()) owner.setEditorZoom(scale);
        rescale(scale);
        return kResultOk;
    }
    TResult VST3_CALL onFocus(TBool) override { return kResultOk; }

    TResult VST3_CALL setFrame(IPlugFrame* newFrame) override {
        if (newFrame) newFrame->addRef();
        if (frame) frame->release();
        frame = newFrame;
        return kResultOk;
    }

    // Resizing by dragging snaps to the scales: the aspect stays the
    // background's.
    TResult VST3_CALL canResize() override { return kResultTrue; }

    // The window of the scale nearest to the size asked for.
    TResult VST3_CALL checkSizeConstraint(ViewRect* rect) override {
        if (!rect) return kInvalidArgument;
        const ViewRect own = sizeAt(VantrelEditor::scaleFitting(rect->right - rect->left, rect->bottom - rect->top));
        rect->right = rect->left + own.right;
        rect->bottom = rect->top + own.bottom;
        return kResultTrue;
    }

    // The host's factor for the window system's pixels: the editor draws at
    // the whole scale nearest to it.
    TResult VST3_CALL setContentScaleFactor(ScaleFactor factor) override {
        if (!(factor > 0.0f)) return kResultFalse;
        rescale(factor);
        return kResultOk;
    }

#if !defined(_WIN32)
    void VST3_CALL onFDIsSet(FileDescriptor fd) override {
        if (fd == watchedFd) idle();
    }
    void VST3_CALL onTimer() override { idle(); }
#endif

private:
    ~PlugView() {
        removed();
        setFrame(nullptr);
        owner.release();
    }

    // The editor follows with the scale it supports nearest to factor, in a
    // new window of the new size when open (on X11 a new display
    // connection, whose descriptor is watched anew).
    void rescale(double factor) {
        const int before = editor.getScale();
        editor.setScaleFactor(factor);
        if (editor.getScale() != before) watchDescriptor();
    }

    // Follows the values the host or the audio side changed, then lets the
    // kit handle its events and redraw. A zoom the user chose rebuilt the
    // window: the host is asked for its size.
    void idle() {
        if (!editor.isOpen()) return;
        const int scale = editor.getScale();
        shown.idle(owner, editor);
        if (editor.getScale() == scale) return;
        watchDescriptor();
        ViewRect size = sizeAt(editor.getScale());
        if (frame) frame->resizeView(this, &size);
    }

#if defined(_WIN32)
    // Windows hosts give a view no timer: a thread timer of the UI thread,
    // found again by its id (the UI thread alone touches the table).
    static constexpr int kMaxViews = 64;
    struct TimerSlot {
        UINT_PTR id;
        PlugView* view;
    };
    static TimerSlot* slots() {
        static TimerSlot table[kMaxViews] = {};
        return table;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
        for (int i = 0; i < kMaxViews; ++i) {
            if (slots()[i].id == id && slots()[i].view) slots()[i].view->idle();
        }
    }
    void startIdle() {
        for (int i = 0; i < kMaxViews; ++i) {
            if (slots()[i].view) continue;
            const UINT_PTR id = SetTimer(nullptr, 0, kTimerPeriodMs, &PlugView::onTimer);
            if (id) slots()[i] = {id, this};
            return;
        }
    }
    void stopIdle() {
        for (int i = 0; i < kMaxViews; ++i) {
            if (slots()[i].view != this) continue;
            KillTimer(nullptr, slots()[i].id);
            slots()[i] = {0, nullptr};
        }
    }
    // The timer is the thread's, not the window's: it outlives a rebuild.
    void watchDescriptor() {}
#else
    // The host frame's run loop (asked of the frame, set before attached).
    void startIdle() {
        void* obj = nullptr;
        if (!frame || frame->queryInterface(IRunLoop::kIid.bytes, &obj) != kResultOk || !obj) return;
        runLoop = static_cast<IRunLoop*>(obj);
        if (runLoop->registerTimer(static_cast<ITimerHandler*>(this), kTimerPeriodMs) == kResultOk) timing = true;
        watchDescriptor();
    }
    // The open window's display connection, in place of the one watched
    // before (a rebuilt window has a connection of its own).
    void watchDescriptor() {
        if (!runLoop) return;
        unwatchDescriptor();
        CFrame* window = editor.getFrame();
        const int fd = window ? window->platform().eventDescriptor() : -1;
        if (fd >= 0 && runLoop->registerEventHandler(static_cast<IEventHandler*>(this), fd) == kResultOk) {
            watchedFd = fd;
        }
    }
    void unwatchDescriptor() {
        if (watchedFd >= 0) runLoop->unregisterEventHandler(static_cast<IEventHandler*>(this));
        watchedFd = -1;
    }
    void stopIdle() {
        if (!runLoop) return;
        unwatchDescriptor();
        if (timing) runLoop->unregisterTimer(static_cast<ITimerHandler*>(this));
        timing = false;
        runLoop->release();
        runLoop = nullptr;
    }

    IRunLoop* runLoop = nullptr;
    bool timing = false;
    int watchedFd = -1;
#endif

    std::atomic<uint32_t> refs{1};
    VantrelComponent& owner;
    VantrelEditor editor;
    IPlugFrame* frame = nullptr;
    ShownValues shown;
};

}  // namespace

IPlugView* createEditorView(VantrelComponent& instance) {
    PlugView* view = nullptr;
    try {
        view = new (std::nothrow) PlugView(instance);
    } catch (...) {
        view = nullptr;
    }
    if (view && !view->complete()) {
        view->release();
        view = nullptr;
    }
    return view;
}

}  // namespace vantrel::vst3fx
