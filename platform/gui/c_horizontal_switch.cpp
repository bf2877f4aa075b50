#include "platform/gui/c_horizontal_switch.h"

#include <algorithm>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_button_state.h"

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                                     long subPixmaps, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      heightOfOneImage(heightOfOneImage),
      subPixmaps(std::max(1L, subPixmaps)),
      offset(offset) {
    setDefaultValue(0.0f);
}

long CHorizontalSwitch::imageIndex() const {
    if (subPixmaps < 2) return 0;
    const float v = getValue();
    if (!(v > 0.0f)) return 0;             // also NaN
    if (v >= 1.0f) return subPixmaps - 1;  // also infinity: no conversion out of range
    const long index = static_cast<long>(v * static_cast<float>(subPixmaps - 1));
    return std::min(index, subPixmaps - 1);
}

void CHorizontalSwitch::draw(CDrawContext* context) {
    if (!background) return;
    background->draw(context, size, CPoint(offset.h, offset.v + heightOfOneImage * imageIndex()));
}

void CHorizontalSwitch::follow(CDrawContext* context, const CPoint& where) {
    const CCoord w = size.width();
    if (w <= 0) return;
    const CCoord x = std::min(w - 1, std::max<CCoord>(0, where.h - size.left));
    const long position = static_cast<long>(x) * subPixmaps / w;
    const float v = subPixmaps > 1 ? static_cast<float>(position) / static_cast<float>(subPixmaps - 1) : 0.0f;
    if (v != getValue()) {
        setValue(v);
        reportChange(context);
    }
}

bool CHorizontalSwitch::onMouseDown(CDrawContext* context, const CPoint& where, long buttons) {
    if (!(buttons & kLButton)) return false;
    reportBeginEdit();
    follow(context, where);
    return true;
}

void CHorizontalSwitch::onMouseMoved(CDrawContext* context, const CPoint& where, long) { follow(context, where); }

void CHorizontalSwitch::onMouseUp(CDrawContext*, const CPoint&, long) { reportEndEdit(); }

// The frame tracks a switch only between its press and release.
void CHorizontalSwitch::endTracking() { reportEndEdit(); }
