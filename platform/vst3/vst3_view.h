// The editor's view in the host's window, the host's frame around it, and
// on Linux the host's run loop, which gives the view its file descriptor
// events and timers (the view keeps no thread or loop of its own).
#pragma once

#include "vst3_base.h"

namespace vst3 {

// The parent window types attached() may be given.
constexpr const char* kPlatformTypeHWND = "HWND";                          // an HWND
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";  // an X window id, XEmbed

struct ViewRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class IPlugFrame;

class IPlugView : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

    virtual TResult VST3_CALL isPlatformTypeSupported(FIDString type) = 0;
    // parent: an HWND, or an X window id widened to a pointer.
    virtual TResult VST3_CALL attached(void* parent, FIDString type) = 0;
    virtual TResult VST3_CALL removed() = 0;
    virtual TResult VST3_CALL onWheel(float distance) = 0;
    virtual TResult VST3_CALL onKeyDown(char16 key, int16_t keyCode, int16_t modifiers) = 0;
    virtual TResult VST3_CALL onKeyUp(char16 key, int16_t keyCode, int16_t modifiers) = 0;
    virtual TResult VST3_CALL getSize(ViewRect* size) = 0;
    virtual TResult VST3_CALL onSize(ViewRect* newSize) = 0;
    virtual TResult VST3_CALL onFocus(TBool state) = 0;
    virtual TResult VST3_CALL setFrame(IPlugFrame* frame) = 0;
    virtual TResult VST3_CALL canResize() = 0;
    virtual TResult VST3_CALL checkSizeConstraint(ViewRect* rect) = 0;

protected:
    ~IPlugView() = default;
};

class IPlugFrame : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

    virtual TResult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;

protected:
    ~IPlugFrame() = default;
};

// The host's display scale for the view (asked of the view by queryInterface).
class IPlugViewContentScaleSupport : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

    using ScaleFactor = float;

    virtual TResult VST3_CALL setContentScaleFactor(ScaleFactor factor) = 0;

protected:
    ~IPlugViewContentScaleSupport() = default;
};

// ---- Linux: the host's run loop (asked of the frame or the host context) ----

using FileDescriptor = int;
using TimerInterval = uint64_t;  // milliseconds

class IEventHandler : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

    virtual void VST3_CALL onFDIsSet(FileDescriptor fd) = 0;

protected:
    ~IEventHandler() = default;
};

class ITimerHandler : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

    virtual void VST3_CALL onTimer() = 0;

protected:
    ~ITimerHandler() = default;
};

class IRunLoop : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

    virtual TResult VST3_CALL registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    virtual TResult VST3_CALL unregisterEventHandler(IEventHandler* handler) = 0;
    virtual TResult VST3_CALL registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual TResult VST3_CALL unregisterTimer(ITimerHandler* handler) = 0;

protected:
    ~IRunLoop() = default;
};

static_assert(sizeof(ViewRect) == 16, "view rectangle layout");

}  // namespace vst3
