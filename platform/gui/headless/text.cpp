// Text for the headless backend: stb_easy_font's small bitmap face, drawn as
// solid quads. Tests read the text itself from the displays.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <stb/stb_easy_font.h>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/backend.h"

namespace gui {

namespace {
constexpr int kCapHeight = 7;  // rows of a capital in stb_easy_font
}

void drawText(CDrawContext& context, const char* text, const CRect& area, CFont, const CColor& color,
              CHoriTxtAlign align) {
    if (!text || !*text) return;
    std::vector<char> line(text, text + std::strlen(text) + 1);
    // The face has glyphs for printable ASCII only and indexes its table by
    // the character: every other byte is drawn as '?'.
    for (char& c : line) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u != 0 && u != '\n' && (u < 32 || u > 126)) c = '?';
    }
    // At a scale factor the face's quads are that many times larger.
    const int scale = context.getScale();
    const int textWidth = stb_easy_font_width(line.data()) * scale;
    float x = static_cast<float>(area.left + scale);
    if (align == kCenterText) x = static_cast<float>(area.left + (area.width() - textWidth) / 2);
    if (align == kRightText) x = static_cast<float>(area.right - scale - textWidth);
    const float y = static_cast<float>(area.top + (area.height() - kCapHeight * scale) / 2);

    struct Vertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    std::vector<Vertex> quads(line.size() * 64);
    const int count =
        stb_easy_font_print(0, 0, line.data(), nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(Vertex)));
    const CRect clip = area.intersected(CRect(0, 0, context.getWidth(), context.getHeight()));
    for (int q = 0; q < count; ++q) {
        const Vertex* v = &quads[static_cast<size_t>(q) * 4];
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        x0 = x + x0 * scale;
        x1 = x + x1 * scale;
        y0 = y + y0 * scale;
        y1 = y + y1 * scale;
        const CRect r(static_cast<CCoord>(std::lround(x0)), static_cast<CCoord>(std::lround(y0)),
                      static_cast<CCoord>(std::lround(x1)), static_cast<CCoord>(std::lround(y1)));
        context.fillPixels(r.intersected(clip), color);
    }
}

}  // namespace gui
