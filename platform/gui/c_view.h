// Something drawn in a frame at a fixed rectangle (frame coordinates). The
// frame owns its views. The dirty flag may be set from any thread; drawing
// and mouse handling happen on the user-interface thread.
#pragma once

#include <atomic>

#include "platform/gui/c_rect.h"

class CDrawContext;
class CFrame;

class CView {
public:
    explicit CView(const CRect& size) : size(size) {}
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Draws the whole view into the context (whose origin is the frame's).
    virtual void draw(CDrawContext* context) = 0;

    // Mouse handling in frame coordinates; buttons holds CButtonState bits.
    // onMouseDown answers true to track the mouse until the button goes up.
    virtual bool onMouseDown(CDrawContext* context, const CPoint& where, long buttons);
    virtual void onMouseMoved(CDrawContext* context, const CPoint& where, long buttons);
    virtual void onMouseUp(CDrawContext* context, const CPoint& where, long buttons);
    // The frame goes away while this view tracks the mouse: no button-up
    // will come, so end what the press began, changing nothing more.
    virtual void endTracking() {}

    const CRect& getViewSize() const { return size; }

    // Dirty views are redrawn at the frame's next idle.
    bool isDirty() const { return dirty.load(std::memory_order_acquire); }
    void setDirty(bool state = true) { dirty.store(state, std::memory_order_release); }
    // Clears the flag, answering whether it was set (the frame's redraw test).
    bool takeDirty() { return dirty.exchange(false, std::memory_order_acq_rel); }

    CFrame* getFrame() const { return frame; }
    void setFrame(CFrame* owner) { frame = owner; }

protected:
    CRect size;
    CFrame* frame = nullptr;
    std::atomic<bool> dirty{true};
};
