// A list of choices that the frame draws over its views where the user
// right-clicked (a context menu), the kit's own on every backend: a white
// box with a grey border, one row per choice in the normal font, a mark
// before the chosen one. A left click on a row chooses it; any other click
// closes the menu. Logical coordinates; user-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/c_rect.h"

class CDrawContext;

class CPopupMenu {
public:
    static constexpr CCoord kWidth = 110, kRowHeight = 16, kBorder = 1;

    // items from the top; checked: the marked row, or -1; chosen: called
    // with the row's index when one is chosen.
    CPopupMenu(std::vector<std::string> items, int checked, std::function<void(int)> chosen)
        : items(std::move(items)), checked(checked), chosen(std::move(chosen)) {}

    // Puts the top-left corner at where, moved left and up as far as needed
    // to keep the menu inside bounds.
    void place(const CPoint& where, const CRect& bounds);
    const CRect& area() const { return box; }
    // The row under where, or -1.
    int rowAt(const CPoint& where) const;
    void draw(CDrawContext* context) const;
    void choose(int row) const {
        if (row >= 0 && row < static_cast<int>(items.size()) && chosen) chosen(row);
    }

private:
    std::vector<std::string> items;
    int checked;
    std::function<void(int)> chosen;
    CRect box;
};
