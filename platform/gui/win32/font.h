// The GDI font of a kit font (Win32 backend only). The caller deletes it.
#pragma once

#include <windows.h>

#include "platform/gui/c_font.h"

namespace gui {

// At a scale factor the font is `scale` times its height.
inline HFONT createWin32Font(CFont font, int scale = 1) {
    const CFontDescription d = fontDescription(font);
    // A positive height is the cell height in pixels.
    return CreateFontA(d.height * scale, 0, 0, 0, d.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, d.face);
}

}  // namespace gui
