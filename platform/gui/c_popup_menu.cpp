#include "platform/gui/c_popup_menu.h"

#include <algorithm>

#include "platform/gui/c_draw_context.h"

namespace {
constexpr CColor kBorderColor{128, 128, 128, 0};
constexpr CCoord kTextInset = 14;  // room for the mark
constexpr CCoord kMarkSize = 4;
}  // namespace

void CPopupMenu::place(const CPoint& where, const CRect& bounds) {
    const CCoord height = static_cast<CCoord>(items.size()) * kRowHeight + 2 * kBorder;
    const CCoord left = std::max(bounds.left, std::min(where.h, bounds.right - kWidth));
    const CCoord top = std::max(bounds.top, std::min(where.v, bounds.bottom - height));
    box = CRect(left, top, left + kWidth, top + height);
}

int CPopupMenu::rowAt(const CPoint& where) const {
    if (!box.pointInside(where)) return -1;
    const CCoord row = (where.v - box.top - kBorder) / kRowHeight;
    return row >= 0 && row < static_cast<CCoord>(items.size()) ? static_cast<int>(row) : -1;
}

void CPopupMenu::draw(CDrawContext* context) const {
    if (!context || box.isEmpty()) return;
    context->fillRect(box, kBorderColor);
    const CRect inner(box.left + kBorder, box.top + kBorder, box.right - kBorder, box.bottom - kBorder);
    context->fillRect(inner, kWhiteCColor);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const CCoord top = inner.top + i * kRowHeight;
        const CRect row(inner.left, top, inner.right, top + kRowHeight);
        if (i == checked) {
            const CCoord markTop = top + (kRowHeight - kMarkSize) / 2;
            context->fillRect(CRect(inner.left + 5, markTop, inner.left + 5 + kMarkSize, markTop + kMarkSize),
                              kBlackCColor);
        }
        context->drawString(items[static_cast<std::size_t>(i)].c_str(),
                            CRect(row.left + kTextInset, row.top, row.right, row.bottom), kNormalFont, kBlackCColor,
                            kLeftText);
    }
}
