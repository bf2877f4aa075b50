// An editable text field. A click opens a native edit box laid over the field
// (white box, black text, the field's font) holding the current text, all of
// it selected. Return, or leaving the field (a click elsewhere in the frame,
// the box losing the keyboard focus), ends the edit: when the typed text
// differs from the field's text, the field takes it, is redrawn and the
// listener's valueChanged is called; otherwise nothing happens.
//
// Threads: setText and getText belong to the user-interface thread (the
// editor routes texts from other threads through its idle). The value
// inherited from CControl stays thread-safe.
#pragma once

#include "platform/gui/c_param_display.h"

class CTextEdit : public CParamDisplay {
public:
    // Takes a reference on background, if given. A null text is empty.
    CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text = nullptr,
              CBitmap* background = nullptr, long style = 0);

    // Copies at most kTextSize - 1 bytes; marks the field dirty when the text
    // changed.
    void setText(const char* text);
    // Copies the text, terminator included, into a buffer of at least
    // kTextSize bytes.
    void getText(char* out) const;
    const char* getText() const { return text; }

    // Whether the frame's open edit box is this field's.
    bool isEditing() const;

    std::string displayText() const override { return text; }
    bool onMouseDown(CDrawContext* context, const CPoint& where, long buttons) override;

    // Called by the frame when the native box closes: applies typed (the
    // box's content) by the rules above.
    void endEdit(CDrawContext* context, const char* typed);

private:
    char text[kTextSize] = {};
};
