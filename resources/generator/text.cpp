#include "resources/generator/text.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantrel::artwork {

namespace {

// Coverage below this (of 255) is left out of the ink.
constexpr int kCoverageFloor = 40;

// Search grids: em sizes in 1/64 pixel, horizontal scales in steps of 1/1000
// of the vertical one (up to 40 % narrower or wider), pen offsets in
// sixteenths of a pixel.
constexpr double kEmStep = 1.0 / 64, kEmMin = 6.0, kEmMax = 40.0;
constexpr double kWidthStep = 0.001;
constexpr int kWidthSteps = 400;
constexpr int kSubpixelSteps = 16;

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() : impl_(new Impl) {}
Font::~Font() { delete impl_; }

bool Font::load(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(file);
    impl_->data = std::move(data);
    return stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0)) != 0;
}

bool Coverage::inkBox(Rect& box) const {
    bool any = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y)) {
                if (!any) box = Rect{x, y, x, y};
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                any = true;
            }
    box = Rect{box.left + left, box.top + top, box.right + left, box.bottom + top};
    return any;
}

double Font::scaleForEm(double pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixels));
}

Coverage Font::rasterise(const std::string& text, double scaleX, double scaleY, double penX) const {
    const stbtt_fontinfo* info = &impl_->info;
    const float sx = static_cast<float>(scaleX), sy = static_cast<float>(scaleY);

    // First pass: the pen position and bitmap box of every glyph.
    struct Placed {
        int codepoint, x0, y0, x1, y1, cellX;
        float shift;
    };
    std::vector<Placed> glyphs;
    double pen = penX;
    for (size_t i = 0; i < text.size(); ++i) {
        const int cp = static_cast<unsigned char>(text[i]);
        const int cell = static_cast<int>(std::floor(pen));
        const float shift = static_cast<float>(pen - cell);
        Placed g{cp, 0, 0, 0, 0, cell, shift};
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, sx, sy, shift, 0.f, &g.x0, &g.y0, &g.x1, &g.y1);
        glyphs.push_back(g);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
        pen += advance * scaleX;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(info, cp, static_cast<unsigned char>(text[i + 1])) * scaleX;
    }

    Coverage out;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const Placed& g : glyphs) {
        if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;
        const int l = g.cellX + g.x0, r = g.cellX + g.x1;
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        top = any ? std::min(top, g.y0) : g.y0;
        bottom = any ? std::max(bottom, g.y1) : g.y1;
        any = true;
    }
    if (!any) return out;
    out.left = left;
    out.top = top;
    out.width = right - left;
    out.height = bottom - top;
    std::vector<int> sum(static_cast<size_t>(out.width) * out.height, 0);
    std::vector<unsigned char> cell;
    for (const Placed& g : glyphs) {
        const int w = g.x1 - g.x0, h = g.y1 - g.y0;
        if (w <= 0 || h <= 0) continue;
        cell.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeCodepointBitmapSubpixel(info, cell.data(), w, h, w, sx, sy, g.shift, 0.f, g.codepoint);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sum[static_cast<size_t>(y + g.y0 - top) * out.width + (x + g.cellX + g.x0 - left)] +=
                    cell[static_cast<size_t>(y) * w + x];
    }
    out.alpha.resize(sum.size());
    for (size_t i = 0; i < sum.size(); ++i) {
        const int a = std::min(sum[i], 255);
        out.alpha[i] = static_cast<uint8_t>(a < kCoverageFloor ? 0 : a);
    }
    return out;
}

namespace {

// Height in rows of the glyphs' ink, or 0 if none.
int inkHeight(const Font& font, const std::string& glyphs, double scaleX, double scaleY) {
    Rect box{};
    if (!font.rasterise(glyphs, scaleX, scaleY, 0.0).inkBox(box)) return 0;
    return box.bottom - box.top + 1;
}

}  // namespace

bool fitText(const Font& font, const TextPlacement& placement, const std::string& referenceGlyph, int referenceHeight,
             FittedText& out) {
    const Rect& ink = placement.ink;
    const int wantTop = ink.top - placement.baseline - 1;
    const int wantBottom = ink.bottom - placement.baseline - 1;
    const int wantWidth = ink.right - ink.left + 1;

    // Vertical scales that give the wanted rows, smallest first; for each,
    // the horizontal scale nearest to it (the font's own proportions) that
    // gives the wanted width at some pen offset.
    for (double em = kEmMin; em < kEmMax; em += kEmStep) {
        const double sy = font.scaleForEm(em);
        if (inkHeight(font, referenceGlyph, sy, sy) != referenceHeight) continue;
        Rect box{};
        if (!font.rasterise(placement.text, sy, sy, 0.0).inkBox(box) || box.top != wantTop || box.bottom != wantBottom)
            continue;
        for (int step = 0; step <= kWidthSteps; ++step) {
            for (int sign : {-1, 1}) {
                if (step == 0 && sign > 0) continue;
                const double sx = sy * (1.0 + sign * step * kWidthStep);
                for (int sub = 0; sub < kSubpixelSteps; ++sub) {
                    Coverage c = font.rasterise(placement.text, sx, sy, static_cast<double>(sub) / kSubpixelSteps);
                    if (!c.inkBox(box) || box.right - box.left + 1 != wantWidth || box.top != wantTop ||
                        box.bottom != wantBottom)
                        continue;
                    out.emPixels = em;
                    out.widthRatio = sx / sy;
                    out.penOffset = static_cast<double>(sub) / kSubpixelSteps;
                    out.coverage = std::move(c);
                    out.originX = ink.left - box.left;
                    out.originY = placement.baseline + 1;
                    return true;
                }
            }
        }
    }
    return false;
}

FittedText rescaleText(const Font& font, const std::string& text, const FittedText& fit, Grid grid) {
    if (grid.factor == 1.0) return fit;
    const double f = grid.factor, sy = font.scaleForEm(fit.emPixels) * f, sx = sy * fit.widthRatio;
    // The pen starts at image column (originX + penOffset) * f: its whole
    // pixels go to the origin, the rest to the rasteriser.
    const double penStart = (fit.originX + fit.penOffset) * f;
    FittedText out = fit;
    out.originX = static_cast<int>(std::floor(penStart));
    out.originY = grid.pixels(fit.originY);
    out.coverage = font.rasterise(text, sx, sy, penStart - out.originX);
    return out;
}

void paintText(Image& image, const FittedText& text) {
    const Coverage& c = text.coverage;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint8_t a = c.at(x, y);
            const int ix = text.originX + c.left + x, iy = text.originY + c.top + y;
            if (a && image.contains(ix, iy)) image.at(ix, iy) = mix(image.at(ix, iy), Rgb{0, 0, 0}, a / 255.0);
        }
}

}  // namespace vantrel::artwork
