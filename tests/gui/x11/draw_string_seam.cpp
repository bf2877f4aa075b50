// The kit's text call routed to the backend's gui::drawText, as the kit does
// once its backends sit behind platform/gui/backend.h; until then the X11
// tests link the kit's common sources with this in place of a backend's own
// drawString.
#include "platform/gui/CDrawContext.h"
#include "platform/gui/backend.h"

void CDrawContext::drawString(const char* text, const CRect& area, CFont font, const CColor& color,
                              CHoriTxtAlign align) {
    gui::drawText(*this, text, area, font, color, align);
}
