// Drawing onto a frame's back buffer: 32-bit pixels packed 0x00RRGGBB, rows
// top-down. The backend owns the buffer (Win32: a DIB section selected into a
// memory DC, the native context; headless: a plain array) and draws the text.
// Every operation clips to the buffer. User-interface thread only.
//
// A frame at a scale factor has `scale` buffer pixels per logical pixel each
// way. The views draw in logical coordinates (fillRect, drawString); the
// pixel operations (getPixel, setPixel, fillPixels, blit, the size) are in
// buffer pixels, as the bitmaps and the backends see them.
#pragma once

#include <cstdint>

#include "platform/gui/c_color.h"
#include "platform/gui/c_font.h"
#include "platform/gui/c_rect.h"

class CDrawContext {
public:
    // bits: width * height pixels, row after row; nativeContext: the backend's
    // device context for text drawing (HDC on Win32, null headless).
    CDrawContext(uint32_t* bits, CCoord width, CCoord height, void* nativeContext = nullptr, CCoord scale = 1)
        : bits(bits), width(width), height(height), nativeContext(nativeContext), scale(scale > 0 ? scale : 1) {}
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    CCoord getScale() const { return scale; }

    CColor getPixel(CCoord x, CCoord y) const;  // black outside the buffer
    void setPixel(CCoord x, CCoord y, const CColor& color);
    // area in logical coordinates.
    void fillRect(const CRect& area, const CColor& color) { fillPixels(area.scaled(scale), color); }
    // area in buffer pixels.
    void fillPixels(const CRect& area, const CColor& color);

    // Copies a block of packed pixels (sourceStride pixels per row) to dest,
    // clipped to the buffer; with transparent set, pixels equal to
    // kTransparentCColor are left out.
    void blit(const uint32_t* source, CCoord sourceStride, const CRect& dest, bool transparent);

    // One line of text inside area: horizontally by align, vertically centred.
    // kLeftText starts one pixel in from area.left. Clipped to area. The
    // backend draws it (gui::drawText) in buffer pixels, the area scaled and
    // the font at the context's scale.
    void drawString(const char* text, const CRect& area, CFont font, const CColor& color, CHoriTxtAlign align);

    void* getNativeContext() const { return nativeContext; }

private:
    uint32_t* bits;
    CCoord width;
    CCoord height;
    void* nativeContext;
    CCoord scale;
};
