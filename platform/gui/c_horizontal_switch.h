// A switch of n positions side by side: a click (and a drag) sets the value
// of the position under the mouse, the width split into n equal parts,
// position i giving i / (n - 1). It shows image i of its bitmap, the images
// stacked heightOfOneImage rows apart, i being the value times (n - 1)
// truncated and clamped to 0..n-1 (with two positions: 0 below 1, 1 at 1).
// The listener hears only of changes, between the begin of the gesture at
// the mouse-down and its end at the release. Default value 0.
#pragma once

#include "platform/gui/c_control.h"

class CHorizontalSwitch : public CControl {
public:
    // Takes a reference on background.
    CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage, long subPixmaps,
                      CBitmap* background, const CPoint& offset = CPoint());

    // Image index shown for the control's value.
    long imageIndex() const;

    void draw(CDrawContext* context) override;
    bool onMouseDown(CDrawContext* context, const CPoint& where, long buttons) override;
    void onMouseMoved(CDrawContext* context, const CPoint& where, long buttons) override;
    void onMouseUp(CDrawContext* context, const CPoint& where, long buttons) override;
    void endTracking() override;

private:
    void follow(CDrawContext* context, const CPoint& where);

    CCoord heightOfOneImage;
    long subPixmaps;
    CPoint offset;
};
