// Sliders: a background (track) bitmap drawn opaque over the whole rectangle
// and a handle bitmap drawn over it with white left out.
//
// The travel is given by the minimum and maximum handle position: frame x of
// the handle's left edge (horizontal) or frame y of its top edge (vertical).
// kLeft: value 0 at the minimum position (left), 1 at the maximum; kRight the
// reverse. kBottom: value 0 at the bottom (maximum position), 1 at the top;
// kTop the reverse. Values outside 0..1 are kept as given and drawn at the
// nearer end of the travel.
//
// Mouse: a click on the handle grabs it where it was hit; a click elsewhere
// centres the handle on the mouse. Dragging reports every change of value,
// between a begin of the gesture at the mouse-down and its end at the
// release. A click with Ctrl sets the default value (one gesture of one
// change, when it changes anything). Shift while dragging moves the value ten
// times more slowly.
#pragma once

#include "platform/gui/c_control.h"

enum CSliderStyle : long {
    kLeft = 1 << 3,    // 8
    kRight = 1 << 4,   // 16
    kTop = 1 << 5,     // 32
    kBottom = 1 << 6,  // 64
};

class CSlider : public CControl {
public:
    // Takes references on both bitmaps.
    CSlider(const CRect& size, CControlListener* listener, long tag, CCoord minPos, CCoord maxPos, CBitmap* handle,
            CBitmap* background, const CPoint& offset, long style, bool vertical);
    ~CSlider() override;

    // Where the handle image starts inside its bitmap.
    void setOffsetHandle(const CPoint& offset) { offsetHandle = offset; }

    // Frame position (left or top edge) of the handle for a value, clamped to
    // the travel.
    CCoord handlePosition(float v) const;
    // Rectangle of the handle for the control's value.
    CRect handleRect() const;

    void draw(CDrawContext* context) override;
    bool onMouseDown(CDrawContext* context, const CPoint& where, long buttons) override;
    void onMouseMoved(CDrawContext* context, const CPoint& where, long buttons) override;
    void onMouseUp(CDrawContext* context, const CPoint& where, long buttons) override;
    void endTracking() override;

private:
    CCoord along(const CPoint& p) const { return vertical ? p.v : p.h; }
    CCoord handleLength() const;
    float valueAt(CCoord handlePos) const;  // unclamped
    void follow(CDrawContext* context, const CPoint& where, long buttons);

    CCoord minPos;
    CCoord maxPos;
    CBitmap* handle;
    CPoint offset;
    CPoint offsetHandle;
    bool vertical;
    bool inverted;  // value grows towards the minimum position

    // Drag state: value = anchorValue + (mouse - anchorMouse) * scale.
    bool tracking = false;
    bool fine = false;
    CCoord anchorMouse = 0;
    float anchorValue = 0.0f;
};

class CHorizontalSlider : public CSlider {
public:
    CHorizontalSlider(const CRect& size, CControlListener* listener, long tag, CCoord minPos, CCoord maxPos,
                      CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(), long style = kLeft)
        : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style, false) {}
};

class CVerticalSlider : public CSlider {
public:
    CVerticalSlider(const CRect& size, CControlListener* listener, long tag, CCoord minPos, CCoord maxPos,
                    CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(), long style = kBottom)
        : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style, true) {}
};
