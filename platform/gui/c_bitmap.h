// A bitmap that an editor describes (gui::BitmapResource), loaded through the
// backend (gui::loadBitmapResource: on Windows the plug-in module's BITMAP
// resource of its ID, elsewhere the BMP bytes the editor hands over).
// Reference-counted: created with one reference, remember() adds one,
// forget() drops one and the last forget() deletes the bitmap. A bitmap that
// cannot be loaded is 0 x 0 and draws nothing. User-interface thread only.
// The pixels of a resource are decoded once per process and shared by every
// bitmap of that resource (they never change after loading). A bitmap of a
// resource at scale s has s x s pixels per logical pixel: its width and
// height are logical, it draws into a context of the same scale, and
// getPixel reads its own pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/bitmap_resource.h"

class CDrawContext;

class CBitmap {
public:
    explicit CBitmap(const gui::BitmapResource& resource);
    // An in-memory bitmap of width x height pixels packed 0x00RRGGBB (a top
    // byte is cleared), rows top-down (for tests and generated images).
    CBitmap(CCoord width, CCoord height, const uint32_t* pixels);
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    void remember() { ++refCount; }
    void forget();
    int getNbReference() const { return refCount; }

    CCoord getWidth() const { return width / scale; }
    CCoord getHeight() const { return height / scale; }
    CCoord getScale() const { return scale; }
    bool isLoaded() const { return width > 0 && height > 0; }
    CColor getPixel(CCoord x, CCoord y) const;  // black outside the bitmap

    // Draws the part of the bitmap that starts at offset into dest (logical) (as large as
    // dest, cut at the bitmap's edges), opaque.
    void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());
    // The same, leaving out every pixel exactly equal to kTransparentCColor
    // (pure white); all other pixels are copied unblended.
    void drawTransparent(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());

    // Number of CBitmap objects alive (loaded or not); tests use it to check
    // that the last forget() frees.
    static int liveCount();
    // Drops the decoded resources kept for later bitmaps (bitmaps alive keep
    // their pixels); the next bitmap of a resource decodes it again. Tests use
    // it to start from a cold process.
    static void forgetDecodedResources();

private:
    ~CBitmap();
    void drawPart(CDrawContext* context, const CRect& dest, const CPoint& offset, bool transparent);

    CCoord width = 0;
    CCoord height = 0;
    CCoord scale = 1;
    std::shared_ptr<const std::vector<uint32_t>> pixels;  // null when not loaded
    int refCount = 1;
};
