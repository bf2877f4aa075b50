// Text for the Win32 backend: GDI on the back buffer's memory DC.
#include <windows.h>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/backend.h"
#include "platform/gui/win32/font.h"

namespace gui {

void drawText(CDrawContext& context, const char* text, const CRect& area, CFont font, const CColor& color,
              CHoriTxtAlign align) {
    HDC dc = static_cast<HDC>(context.getNativeContext());
    if (!dc || !text || !*text || area.isEmpty()) return;
    const int scale = static_cast<int>(context.getScale());
    HFONT handle = createWin32Font(font, scale);
    HGDIOBJ oldFont = SelectObject(dc, handle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(color.red, color.green, color.blue));
    RECT r{area.left, area.top, area.right, area.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (align == kLeftText) {
        r.left += scale;
        format |= DT_LEFT;
    } else if (align == kRightText) {
        r.right -= scale;
        format |= DT_RIGHT;
    } else {
        format |= DT_CENTER;
    }
    DrawTextA(dc, text, -1, &r, format);
    SelectObject(dc, oldFont);
    DeleteObject(handle);
    // The kit reads and writes the DIB's pixels directly next.
    GdiFlush();
}

}  // namespace gui
