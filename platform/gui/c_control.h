// A view with a value, a default value, a tag and a listener.
//
// Threads: setValue, getValue, setDefaultValue and getDefaultValue may be
// called from any thread; a value is one atomic float, and setValue only
// stores it and marks the control dirty when it changed, so that the frame
// redraws it at its next idle. update() and the mouse handlers run on the
// user-interface thread.
#pragma once

#include <atomic>

#include "platform/gui/c_view.h"

class CBitmap;
class CControlListener;

class CControl : public CView {
public:
    // Takes a reference on background, if given.
    CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0, CBitmap* background = nullptr);
    ~CControl() override;

    virtual void setValue(float newValue);
    float getValue() const { return value.load(std::memory_order_acquire); }
    void setDefaultValue(float v) { defaultValue.store(v, std::memory_order_release); }
    float getDefaultValue() const { return defaultValue.load(std::memory_order_acquire); }

    long getTag() const { return tag; }

    // Redraws the control in its frame at once, and shows it, when its value
    // changed since it was last drawn (the context is the frame's).
    virtual void update(CDrawContext* context);

protected:
    // Tells the listener about a user change, then lets the editor idle so
    // that the other controls follow during a drag.
    void reportChange(CDrawContext* context);
    // Tells the listener that a user gesture begins or ends.
    void reportBeginEdit();
    void reportEndEdit();

    CControlListener* listener;
    long tag;
    CBitmap* background;
    std::atomic<float> value{0.0f};
    std::atomic<float> defaultValue{0.5f};
};
