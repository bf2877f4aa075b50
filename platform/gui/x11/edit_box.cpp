#include "platform/gui/x11/edit_box.h"

#include <cstdlib>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/x11/text_rendering.h"

namespace gui {

namespace {
constexpr CColor kBoxColor = kWhiteCColor;
constexpr CColor kInkColor = kBlackCColor;
constexpr CColor kHighlightColor{0, 120, 215, 0};
}  // namespace

void EditBox::open(const CRect& area, const char* text, CFont newFont, int newScale) {
    box = area;
    font = newFont;
    scale = newScale > 0 ? newScale : 1;
    scroll = 0;
    content.reset(text);
    opened = true;
}

std::size_t EditBox::indexAt(CCoord x) const {
    const std::string& text = content.text();
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const int distance = std::abs(textLeft() + textWidth(text.data(), i, font, scale) - x);
        if (bestDistance >= 0 && distance >= bestDistance) break;  // widths only grow
        best = i;
        bestDistance = distance;
    }
    return best;
}

void EditBox::draw(CDrawContext& context) {
    if (!opened) return;
    const std::string& text = content.text();
    const int inner = box.width() - 2 * kMargin * scale;
    const int caretX = textWidth(text.data(), content.caret(), font, scale);
    if (caretX - scroll > inner - scale) scroll = caretX - inner + scale;
    if (caretX < scroll) scroll = caretX;

    context.fillPixels(box, kBoxColor);
    const int top = box.top + (box.height() - textCellHeight(font, scale)) / 2;
    const CRect cell(box.left, top, box.right, top + textCellHeight(font, scale));
    const CRect clip = box.intersected(cell);
    drawTextLine(context, text.data(), text.size(), textLeft(), top, clip, font, kInkColor);
    if (content.hasSelection()) {
        // The selected run again, white on the highlight.
        const int from = textLeft() + textWidth(text.data(), content.selectionStart(), font, scale);
        const int to = textLeft() + textWidth(text.data(), content.selectionEnd(), font, scale);
        const CRect marked = CRect(from, cell.top, to, cell.bottom).intersected(clip);
        context.fillPixels(marked, kHighlightColor);
        drawTextLine(context, text.data(), text.size(), textLeft(), top, marked, font, kBoxColor);
        return;
    }
    const int x = textLeft() + caretX;
    context.fillPixels(CRect(x, cell.top, x + scale, cell.bottom).intersected(box), kInkColor);
}

}  // namespace gui
