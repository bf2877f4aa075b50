#include "platform/gui/c_bitmap.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/backend.h"

namespace {
std::atomic<int> gLiveBitmaps{0};

using Pixels = std::vector<uint32_t>;

struct DecodedResource {
    CCoord width;
    CCoord height;
    std::shared_ptr<const Pixels> pixels;
};

// Pixels are kept as 0x00RRGGBB, whatever the source put in the top byte, so
// that drawing copies them unchanged and the transparent colour compares
// exactly.
std::shared_ptr<const Pixels> maskedCopy(Pixels pixels) {
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
    return std::make_shared<const Pixels>(std::move(pixels));
}

// Every editor asks for the same few resources, the background alone 684 KB
// decoded, so each is decoded and masked once and kept until the module is
// unloaded. A resource that could not be loaded is not kept: the next bitmap
// asks the backend again. The table is shared by every instance in the
// process, and a host may build two instances' editors on different threads.
// A resource is known by its ID and its bytes: two editors in one process
// may hand the same ID with other data.
using ResourceKey = std::tuple<long, const unsigned char*, std::size_t>;
std::mutex gDecodedLock;
std::map<ResourceKey, DecodedResource> gDecoded;

DecodedResource decodedResource(const gui::BitmapResource& source) {
    const ResourceKey key(source.id, source.data, source.size);
    const std::lock_guard<std::mutex> hold(gDecodedLock);
    const auto found = gDecoded.find(key);
    if (found != gDecoded.end()) return found->second;
    try {
        int w = 0;
        int h = 0;
        Pixels loaded;
        if (!gui::loadBitmapResource(source, w, h, loaded) || w <= 0 || h <= 0 ||
            loaded.size() < static_cast<size_t>(w) * h)
            return DecodedResource{0, 0, nullptr};
        DecodedResource resource{w, h, maskedCopy(std::move(loaded))};
        gDecoded.emplace(key, resource);
        return resource;
    } catch (...) {
        // Out of memory: this bitmap draws nothing, as a missing one does.
        return DecodedResource{0, 0, nullptr};
    }
}
}  // namespace

CBitmap::CBitmap(const gui::BitmapResource& source) {
    ++gLiveBitmaps;
    const DecodedResource resource = decodedResource(source);
    width = resource.width;
    height = resource.height;
    pixels = resource.pixels;
    if (source.scale > 1) scale = source.scale;
}

CBitmap::CBitmap(CCoord width, CCoord height, const uint32_t* source) {
    ++gLiveBitmaps;
    if (width > 0 && height > 0 && source) {
        this->width = width;
        this->height = height;
        pixels = maskedCopy(Pixels(source, source + static_cast<size_t>(width) * height));
    }
}

CBitmap::~CBitmap() { --gLiveBitmaps; }

int CBitmap::liveCount() { return gLiveBitmaps; }

void CBitmap::forgetDecodedResources() {
    const std::lock_guard<std::mutex> hold(gDecodedLock);
    gDecoded.clear();
}

void CBitmap::forget() {
    if (--refCount <= 0) delete this;
}

CColor CBitmap::getPixel(CCoord x, CCoord y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kBlackCColor;
    return CColor::fromPacked((*pixels)[static_cast<size_t>(y) * width + x]);
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawPart(context, dest, offset, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawPart(context, dest, offset, true);
}

void CBitmap::drawPart(CDrawContext* context, const CRect& dest, const CPoint& offset, bool transparent) {
    if (!context || !isLoaded()) return;
    // The source block starts at offset; cut dest where the bitmap ends. In
    // the bitmap's pixels from here on.
    CPoint from(offset.h * scale, offset.v * scale);
    CRect to = dest.scaled(scale);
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
    context->blit(pixels->data() + static_cast<size_t>(from.v) * width + from.h, width, to, transparent);
}
