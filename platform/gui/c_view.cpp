#include "platform/gui/c_view.h"

bool CView::onMouseDown(CDrawContext*, const CPoint&, long) { return false; }
void CView::onMouseMoved(CDrawContext*, const CPoint&, long) {}
void CView::onMouseUp(CDrawContext*, const CPoint&, long) {}
