#include "platform/gui/CBitmap.h"

#include <algorithm>

#include "platform/gui/CDrawContext.h"
#include "platform/gui/backend.h"

namespace {
int gLiveBitmaps = 0;

// Pixels are kept as 0x00RRGGBB, whatever the source put in the top byte, so
// that drawing copies them unchanged and the transparent colour compares
// exactly.
void clearTopBytes(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
}
}  // namespace

CBitmap::CBitmap(long resourceID) {
    ++gLiveBitmaps;
    int w = 0;
    int h = 0;
    if (gui::loadBitmapResource(resourceID, w, h, pixels)) {
        width = w;
        height = h;
        clearTopBytes(pixels);
    }
}

CBitmap::CBitmap(CCoord width, CCoord height, const uint32_t* source) {
    ++gLiveBitmaps;
    if (width > 0 && height > 0 && source) {
        this->width = width;
        this->height = height;
        pixels.assign(source, source + static_cast<size_t>(width) * height);
        clearTopBytes(pixels);
    }
}

CBitmap::~CBitmap() { --gLiveBitmaps; }

int CBitmap::liveCount() { return gLiveBitmaps; }

void CBitmap::forget() {
    if (--refCount <= 0) delete this;
}

CColor CBitmap::getPixel(CCoord x, CCoord y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kBlackCColor;
    return CColor::fromPacked(pixels[static_cast<size_t>(y) * width + x]);
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawPart(context, dest, offset, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawPart(context, dest, offset, true);
}

void CBitmap::drawPart(CDrawContext* context, const CRect& dest, const CPoint& offset, bool transparent) {
    if (!context || !isLoaded()) return;
    // The source block starts at offset; cut dest where the bitmap ends.
    CPoint from = offset;
    CRect to = dest;
    if (from.h < 0) {
        to.left -= from.h;
        from.h = 0;
    }
    if (from.v < 0) {
        to.top -= from.v;
        from.v = 0;
    }
    to.right = std::min(to.right, to.left + (width - from.h));
    to.bottom = std::min(to.bottom, to.top + (height - from.v));
    if (to.isEmpty()) return;
    context->blit(pixels.data() + static_cast<size_t>(from.v) * width + from.h, width, to, transparent);
}
