// The tempo field's edit box as the kit draws it where the window system has
// no edit control: a white box over the field, black text in the field's
// font with a selection highlight and a caret, scrolled sideways to keep the
// caret in view.
#pragma once

#include <cstddef>

#include "platform/gui/c_font.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/x11/text_edit_model.h"

class CDrawContext;

namespace gui {

class EditBox {
public:
    explicit EditBox(std::size_t maxLength) : content(maxLength) {}

    // area in window pixels; the font drawn at `scale` times its size.
    void open(const CRect& area, const char* text, CFont font, int scale = 1);
    void close() { opened = false; }
    bool isOpen() const { return opened; }
    const CRect& area() const { return box; }

    TextEditModel& model() { return content; }
    // The text index nearest to x (frame coordinates).
    std::size_t indexAt(CCoord x) const;
    // Draws the box into context.
    void draw(CDrawContext& context);

private:
    int textLeft() const { return box.left + kMargin * scale - scroll; }

    static constexpr int kMargin = 1;  // as the Windows box's margins
    TextEditModel content;
    CRect box;
    CFont font = kNormalFont;
    int scroll = 0;
    int scale = 1;
    bool opened = false;
};

}  // namespace gui
