#include "platform/gui/x11/text_rendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/gui/c_draw_context.h"
#include "platform/gui/backend.h"
#include "platform/gui/embedded_file.h"

extern const gui::EmbeddedFile kEmbeddedFonts[];
extern const std::size_t kEmbeddedFontsCount;

namespace gui {

namespace {

constexpr int kBoldWeight = 700;

// The embedded face, parsed once; null when it cannot be read.
const stbtt_fontinfo* face() {
    static const stbtt_fontinfo* parsed = [] {
        static stbtt_fontinfo info;
        if (kEmbeddedFontsCount < 1) return static_cast<const stbtt_fontinfo*>(nullptr);
        const unsigned char* data = kEmbeddedFonts[0].data;
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return static_cast<const stbtt_fontinfo*>(nullptr);
        return static_cast<const stbtt_fontinfo*>(&info);
    }();
    return parsed;
}

struct Scaled {
    const stbtt_fontinfo* info;
    float scale;
    int ascent;  // pixels above the baseline
    int bold;    // columns the bold face is widened by (0: regular)
};

Scaled scaled(CFont font, int factor) {
    const CFontDescription d = fontDescription(font);
    const stbtt_fontinfo* info = face();
    if (!info) return {nullptr, 0.0f, 0, 0};
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(d.height * factor));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    return {info, scale, static_cast<int>(std::lround(ascent * scale)), d.weight >= kBoldWeight ? factor : 0};
}

int codepoint(char c) { return static_cast<unsigned char>(c); }

int advance(const Scaled& s, char c) {
    int width = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(s.info, codepoint(c), &width, &bearing);
    return static_cast<int>(std::lround(width * s.scale)) + s.bold;
}

// Mixes color into the pixel at (x, y) by coverage (0..255).
void blend(CDrawContext& context, int x, int y, const CColor& color, int coverage) {
    if (coverage <= 0) return;
    const CColor under = context.getPixel(x, y);
    auto mix = [coverage](int from, int to) { return static_cast<uint8_t>(from + (to - from) * coverage / 255); };
    context.setPixel(x, y,
                     CColor{mix(under.red, color.red), mix(under.green, color.green), mix(under.blue, color.blue), 0});
}

}  // namespace

int textWidth(const char* text, std::size_t length, CFont font, int scale) {
    const Scaled s = scaled(font, scale);
    if (!s.info || !text) return 0;
    int width = 0;
    for (std::size_t i = 0; i < length && text[i]; ++i) width += advance(s, text[i]);
    return width;
}

int textCellHeight(CFont font, int scale) { return fontDescription(font).height * scale; }

void drawTextLine(CDrawContext& context, const char* text, std::size_t length, int x, int top, const CRect& clip,
                  CFont font, const CColor& color) {
    const Scaled s = scaled(font, context.getScale());
    if (!s.info || !text) return;
    const CRect bounds = clip.intersected(CRect(0, 0, context.getWidth(), context.getHeight()));
    if (bounds.isEmpty()) return;
    const int baseline = top + s.ascent;
    std::vector<unsigned char> coverage;
    for (std::size_t i = 0; i < length && text[i]; ++i) {
        const int c = codepoint(text[i]);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(s.info, c, s.scale, s.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w > 0 && h > 0 && x + x0 < bounds.right && x + x1 + 1 > bounds.left) {
            coverage.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeCodepointBitmap(s.info, coverage.data(), w, h, w, s.scale, s.scale, c);
            const int columns = w + s.bold;
            for (int row = 0; row < h; ++row) {
                const int py = baseline + y0 + row;
                if (py < bounds.top || py >= bounds.bottom) continue;
                const unsigned char* line = coverage.data() + static_cast<size_t>(row) * w;
                for (int col = 0; col < columns; ++col) {
                    const int px = x + x0 + col;
                    if (px < bounds.left || px >= bounds.right) continue;
                    int cover = col < w ? line[col] : 0;
                    // Bold: each column also takes the coverage of the ones
                    // before, as far as the face is widened.
                    for (int back = 1; back <= s.bold && back <= col; ++back)
                        if (col - back < w) cover = std::max(cover, int(line[col - back]));
                    blend(context, px, py, color, cover);
                }
            }
        }
        x += advance(s, text[i]);
    }
}

void drawText(CDrawContext& context, const char* text, const CRect& area, CFont font, const CColor& color,
              CHoriTxtAlign align) {
    if (!text || !*text || area.isEmpty()) return;
    const std::size_t length = std::strlen(text);
    const int scale = context.getScale();
    const int width = textWidth(text, length, font, scale);
    // Placed as DrawText places one line: DT_VCENTER centres the cell.
    int x = area.left + scale;
    if (align == kCenterText) x = area.left + (area.width() - width) / 2;
    if (align == kRightText) x = area.right - scale - width;
    const int top = area.top + (area.height() - textCellHeight(font, scale)) / 2;
    drawTextLine(context, text, length, x, top, area, font, color);
}

}  // namespace gui
