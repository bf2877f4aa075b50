#include "platform/gui/c_text_edit.h"

#include <cstring>

#include "platform/gui/c_button_state.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/text_copy.h"

namespace {
void copyText(char* to, const char* from) { gui::copyText(to, from, CParamDisplay::kTextSize); }
}  // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* initial, CBitmap* background,
                     long style)
    : CParamDisplay(size, background, style) {
    this->listener = listener;
    this->tag = tag;
    copyText(text, initial);
}

void CTextEdit::setText(const char* newText) {
    char copy[kTextSize];
    copyText(copy, newText);
    if (std::strcmp(copy, text) == 0) return;
    std::memcpy(text, copy, sizeof text);
    setDirty(true);
}

void CTextEdit::getText(char* out) const { std::memcpy(out, text, std::strlen(text) + 1); }

bool CTextEdit::isEditing() const { return frame && frame->getEditingTextEdit() == this; }

bool CTextEdit::onMouseDown(CDrawContext*, const CPoint&, long buttons) {
    // The frame has ended any open edit before a view hears of the click.
    if (!(buttons & kLButton) || !frame) return false;
    frame->beginTextEdit(this);
    return false;
}

void CTextEdit::endEdit(CDrawContext* context, const char* typed) {
    char copy[kTextSize];
    copyText(copy, typed);
    if (std::strcmp(copy, text) == 0) {
        // The box covered the field; show the field again.
        setDirty(true);
        update(context);
        return;
    }
    setText(copy);
    update(context);
    reportChange(context);
}
