#include "platform/gui/c_draw_context.h"

#include <algorithm>

#include "platform/gui/backend.h"

CColor CDrawContext::getPixel(CCoord x, CCoord y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kBlackCColor;
    return CColor::fromPacked(bits[y * width + x]);
}

void CDrawContext::setPixel(CCoord x, CCoord y, const CColor& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    bits[y * width + x] = color.packed();
}

void CDrawContext::fillPixels(const CRect& area, const CColor& color) {
    const CRect r = area.intersected(CRect(0, 0, width, height));
    const uint32_t p = color.packed();
    for (CCoord y = r.top; y < r.bottom; ++y) {
        uint32_t* row = bits + y * width;
        std::fill(row + r.left, row + r.right, p);
    }
}

void CDrawContext::blit(const uint32_t* source, CCoord sourceStride, const CRect& dest, bool transparent) {
    const CRect r = dest.intersected(CRect(0, 0, width, height));
    const uint32_t skip = kTransparentCColor.packed();
    for (CCoord y = r.top; y < r.bottom; ++y) {
        const uint32_t* from = source + (y - dest.top) * sourceStride + (r.left - dest.left);
        uint32_t* to = bits + y * width + r.left;
        if (!transparent) {
            std::copy(from, from + r.width(), to);
            continue;
        }
        for (CCoord x = r.left; x < r.right; ++x, ++from, ++to) {
            const uint32_t p = *from;
            if (p == skip) continue;
            *to = p;
        }
    }
}

void CDrawContext::drawString(const char* text, const CRect& area, CFont font, const CColor& color,
                              CHoriTxtAlign align) {
    gui::drawText(*this, text, area.scaled(scale), font, color, align);
}
