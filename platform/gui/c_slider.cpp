#include "platform/gui/c_slider.h"

#include <algorithm>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_button_state.h"

namespace {
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

CSlider::CSlider(const CRect& size, CControlListener* listener, long tag, CCoord minPos, CCoord maxPos, CBitmap* handle,
                 CBitmap* background, const CPoint& offset, long style, bool vertical)
    : CControl(size, listener, tag, background),
      minPos(minPos),
      maxPos(maxPos),
      handle(handle),
      offset(offset),
      vertical(vertical),
      inverted(vertical ? (style & kTop) == 0 : (style & kRight) != 0) {
    if (handle) handle->remember();
}

CSlider::~CSlider() {
    if (handle) handle->forget();
}

CCoord CSlider::handleLength() const {
    if (!handle) return 0;
    return vertical ? handle->getHeight() : handle->getWidth();
}

CCoord CSlider::handlePosition(float v) const {
    const CCoord range = maxPos - minPos;
    if (range <= 0) return minPos;
    float t = clamp01(v);
    if (inverted) t = 1.0f - t;
    return minPos + static_cast<CCoord>(t * static_cast<float>(range) + 0.5f);
}

float CSlider::valueAt(CCoord handlePos) const {
    const CCoord range = maxPos - minPos;
    if (range <= 0) return 0.0f;
    const float t = static_cast<float>(handlePos - minPos) / static_cast<float>(range);
    return inverted ? 1.0f - t : t;
}

CRect CSlider::handleRect() const {
    const CCoord w = handle ? handle->getWidth() : 0;
    const CCoord h = handle ? handle->getHeight() : 0;
    const CCoord pos = handlePosition(getValue());
    // The handle offset places the handle across the travel.
    if (vertical) {
        const CCoord left = size.left + offsetHandle.h;
        return CRect(left, pos, left + w, pos + h);
    }
    const CCoord top = size.top + offsetHandle.v;
    return CRect(pos, top, pos + w, top + h);
}

void CSlider::draw(CDrawContext* context) {
    if (background) background->draw(context, size, offset);
    if (handle) {
        const CRect r = handleRect();
        const CRect shown = r.intersected(size);
        handle->drawTransparent(context, shown, CPoint(shown.left - r.left, shown.top - r.top));
    }
}

bool CSlider::onMouseDown(CDrawContext* context, const CPoint& where, long buttons) {
    if (!(buttons & kLButton)) return false;
    if (buttons & kControl) {
        const float reset = getDefaultValue();
        if (reset != getValue()) {
            reportBeginEdit();
            setValue(reset);
            reportChange(context);
            reportEndEdit();
        }
        return false;
    }
    reportBeginEdit();
    const CCoord pos = along(where);
    const CCoord start = handlePosition(getValue());
    const CCoord length = handleLength();
    anchorMouse = pos;
    if (pos >= start && pos < start + length) {
        // Grabbed where it was hit.
        anchorValue = clamp01(getValue());
    } else {
        // The handle jumps to centre on the mouse.
        anchorValue = clamp01(valueAt(pos - length / 2));
        if (anchorValue != getValue()) {
            setValue(anchorValue);
            reportChange(context);
        }
    }
    fine = (buttons & kShift) != 0;
    tracking = true;
    return true;
}

void CSlider::follow(CDrawContext* context, const CPoint& where, long buttons) {
    const CCoord pos = along(where);
    const bool wantFine = (buttons & kShift) != 0;
    if (wantFine != fine) {
        // Shift pressed or released: go on from here at the new speed.
        anchorMouse = pos;
        anchorValue = clamp01(getValue());
        fine = wantFine;
    }
    const CCoord range = maxPos - minPos;
    if (range <= 0) return;
    float scale = 1.0f / static_cast<float>(range);
    if (inverted) scale = -scale;
    if (fine) scale *= 0.1f;
    const float v = clamp01(anchorValue + static_cast<float>(pos - anchorMouse) * scale);
    if (v != getValue()) {
        setValue(v);
        reportChange(context);
    }
}

void CSlider::onMouseMoved(CDrawContext* context, const CPoint& where, long buttons) {
    if (tracking) follow(context, where, buttons);
}

void CSlider::onMouseUp(CDrawContext* context, const CPoint& where, long buttons) {
    if (!tracking) return;
    follow(context, where, buttons | kLButton);
    tracking = false;
    reportEndEdit();
}

// The value stays where the last move put it; the listener hears the end of
// the edit, so a host's gesture does not stay open after the window closed.
void CSlider::endTracking() {
    if (!tracking) return;
    tracking = false;
    reportEndEdit();
}
