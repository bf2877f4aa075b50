#include "platform/gui/c_control.h"

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control_listener.h"
#include "platform/gui/c_editor.h"
#include "platform/gui/c_frame.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag), background(background) {
    if (background) background->remember();
}

CControl::~CControl() {
    if (background) background->forget();
}

void CControl::setValue(float newValue) {
    const float old = value.exchange(newValue, std::memory_order_acq_rel);
    if (old != newValue) setDirty(true);
}

void CControl::update(CDrawContext*) {
    // Controls live in a frame, which draws them onto its back buffer.
    if (isDirty() && frame) frame->drawView(this);
}

void CControl::reportChange(CDrawContext* context) {
    if (listener) listener->valueChanged(context, this);
    if (frame && frame->getEditor()) frame->getEditor()->doIdleStuff();
}

void CControl::reportBeginEdit() {
    if (listener) listener->controlBeginEdit(this);
}

void CControl::reportEndEdit() {
    if (listener) listener->controlEndEdit(this);
}
