// Text for the X11 backend: Liberation Sans (Arial's metrics, so the fields
// lay out as on Windows), compiled into the library and rasterised with
// stb_truetype onto the back buffer, grey-scale anti-aliased. The kit's fonts
// keep their Windows sizes: the pixel height is the cell height (ascent plus
// descent), advances are whole pixels, no kerning, as GDI's DrawText; bold is
// the regular face widened by one pixel. Bytes are Latin-1 characters.
#pragma once

#include <cstddef>

#include "platform/gui/c_color.h"
#include "platform/gui/c_font.h"
#include "platform/gui/c_rect.h"

class CDrawContext;

namespace gui {

// A frame at a scale factor draws its fonts `scale` times their size (the
// face rasterised at that size, not enlarged).

// Width in pixels of the first length bytes of text.
int textWidth(const char* text, std::size_t length, CFont font, int scale = 1);
// The font's cell height in pixels.
int textCellHeight(CFont font, int scale = 1);
// Draws the first length bytes of text with the cell's top-left corner at
// (x, top), clipped to clip and the buffer, at the context's scale.
void drawTextLine(CDrawContext& context, const char* text, std::size_t length, int x, int top, const CRect& clip,
                  CFont font, const CColor& color);

}  // namespace gui
