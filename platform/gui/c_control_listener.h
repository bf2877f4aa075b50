// What a control tells when the user changes its value.
#pragma once

class CControl;
class CDrawContext;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    // Called on the user-interface thread, during mouse tracking each time the
    // control's value changes, and by a text edit when an edit ends with a
    // text that differs from the one it showed before.
    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
    // A user gesture on the control (a slider or switch held with the mouse)
    // begins and ends; the valueChanged calls of the gesture come between.
    // Nothing by default.
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
};
