// The one seam between the editor kit and a platform backend. Each backend
// (win32/, headless/, x11/) is a library of its own that implements exactly
// these three functions; a program links the kit (gui_kit) and one backend
// library.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/c_color.h"
#include "platform/gui/c_font.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/bitmap_resource.h"
#include "platform/gui/frame_platform.h"

class CDrawContext;
class CFrame;

namespace gui {

// The per-window half: back buffer, window, text edit box, event pump
// (frame_platform.h). width x height pixels, a child of parentWindow where the
// backend has windows (HWND on Win32; ignored headless).
std::unique_ptr<FramePlatform> createFramePlatform(CFrame& frame, CCoord width, CCoord height, void* parentWindow);

// Fills width, height and pixels (0xXXRRGGBB, rows top-down) of the bitmap
// that the editor describes (bitmap_resource.h: the module's resource of its
// ID on Win32, its BMP bytes elsewhere); false, leaving them untouched, when
// it cannot.
bool loadBitmapResource(const BitmapResource& resource, int& width, int& height, std::vector<uint32_t>& pixels);

// One line of text inside area, as CDrawContext::drawString describes; the
// context's native context is the backend's (an HDC on Win32, null headless).
void drawText(CDrawContext& context, const char* text, const CRect& area, CFont font, const CColor& color,
              CHoriTxtAlign align);

}  // namespace gui
