// The editor embedded in the host's window: an HWND on Windows, an X window
// id (XEmbed) on Linux, fixed at the editor's size. Its idle comes, on
// Linux, from the host frame's run loop (a timer, and the display
// connection's descriptor) and, on Windows, from a thread timer of the
// host's UI thread. All of it runs on that thread; the editor reaches the
// audio side only through the instance's EditController (atomics).
#include "plugins/vst3/plug_view.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/shown_values.h"
#include "editor/vantrel_editor.h"
#include "platform/gui/c_frame.h"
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

class PlugView final : public IPlugView
#if !defined(_WIN32)
    ,
                       public IEventHandler,
                       public ITimerHandler
#endif
{
public:
    explicit PlugView(VantrelComponent& instance) : owner(instance), editor(instance) {
        owner.addRef();  // the instance outlives its view
    }

    bool complete() const { return editor.isComplete(); }

    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        if (!obj) return kInvalidArgument;
        void* found = nullptr;
        if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPlugView::kIid)) found = static_cast<IPlugView*>(this);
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
        *size = fixedSize();
        return kResultOk;
    }

    // The bitmaps have one size: only that size is taken.
    TResult VST3_CALL onSize(ViewRect* size) override {
        if (!size) return kInvalidArgument;
        const ViewRect own = fixedSize();
        return size->right - size->left == own.right && size->bottom - size->top == own.bottom ? kResultOk
                                                                                               : kResultFalse;
    }
    TResult VST3_CALL onFocus(TBool) override { return kResultOk; }

    TResult VST3_CALL setFrame(IPlugFrame* newFrame) override {
        if (newFrame) newFrame->addRef();
        if (frame) frame->release();
        frame = newFrame;
        return kResultOk;
    }

    TResult VST3_CALL canResize() override { return kResultFalse; }

    TResult VST3_CALL checkSizeConstraint(ViewRect* rect) override {
        if (!rect) return kInvalidArgument;
        const ViewRect own = fixedSize();
        rect->right = rect->left + own.right;
        rect->bottom = rect->top + own.bottom;
        return kResultTrue;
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

    static ViewRect fixedSize() {
        const CPoint size = VantrelEditor::windowSize();
        return {0, 0, int32_t(size.h), int32_t(size.v)};
    }

    // Follows the values the host or the audio side changed, then lets the
    // kit handle its events and redraw.
    void idle() {
        if (!editor.isOpen()) return;
        shown.idle(owner, editor);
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
#else
    // The host frame's run loop (asked of the frame, set before attached).
    void startIdle() {
        void* obj = nullptr;
        if (!frame || frame->queryInterface(IRunLoop::kIid.bytes, &obj) != kResultOk || !obj) return;
        runLoop = static_cast<IRunLoop*>(obj);
        if (runLoop->registerTimer(static_cast<ITimerHandler*>(this), kTimerPeriodMs) == kResultOk) timing = true;
        CFrame* window = editor.getFrame();
        const int fd = window ? window->platform().eventDescriptor() : -1;
        if (fd >= 0 && runLoop->registerEventHandler(static_cast<IEventHandler*>(this), fd) == kResultOk) {
            watchedFd = fd;
        }
    }
    void stopIdle() {
        if (!runLoop) return;
        if (watchedFd >= 0) runLoop->unregisterEventHandler(static_cast<IEventHandler*>(this));
        if (timing) runLoop->unregisterTimer(static_cast<ITimerHandler*>(this));
        watchedFd = -1;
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
