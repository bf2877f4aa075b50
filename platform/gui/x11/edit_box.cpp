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

void EditBox::open(const CRect& area, const char* text, CFont newFont) {
    box = area;
    font = newFont;
    scroll = 0;
    content.reset(text);
    opened = true;
}

std::size_t EditBox::indexAt(CCoord x) const {
    const std::string& text = content.text();
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const int distance = std::abs(textLeft() + textWidth(text.data(), i, font) - x);
        if (bestDistance >= 0 && distance >= bestDistance) break;  // widths only grow
        best = i;
        bestDistance = distance;
    }
    return best;
}

void EditBox::draw(CDrawContext& context) {
    if (!opened) return;
    const std::string& text = content.text();
    const int inner = box.width() - 2 * kMargin;
    const int caretX = textWidth(text.data(), content.caret(), font);
    if (caretX - scroll > inner - 1) scroll = caretX - inner + 1;
    if (caretX < scroll) scroll = caretX;

    context.fillRect(box, kBoxColor);
    const int top = box.top + (box.height() - textCellHeight(font)) / 2;
    const CRect cell(box.left, top, box.right, top + textCellHeight(font));
    const CRect clip = box.intersected(cell);
    drawTextLine(context, text.data(), text.size(), textLeft(), top, clip, font, kInkColor);
    if (content.hasSelection()) {
        // The selected run again, white on the highlight.
        const int from = textLeft() + textWidth(text.data(), content.selectionStart(), font);
        const int to = textLeft() + textWidth(text.data(), content.selectionEnd(), font);
        const CRect marked = CRect(from, cell.top, to, cell.bottom).intersected(clip);
        context.fillRect(marked, kHighlightColor);
        drawTextLine(context, text.data(), text.size(), textLeft(), top, marked, font, kBoxColor);
        return;
    }
    const int x = textLeft() + caretX;
    context.fillRect(CRect(x, cell.top, x + 1, cell.bottom).intersected(box), kInkColor);
}

}  // namespace gui
