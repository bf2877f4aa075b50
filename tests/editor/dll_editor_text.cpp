// The Windows editor's text field as GDI draws it, for the DLL editor test.
#include <windows.h>

#include "platform/gui/win32/support.h"
#include "tests/editor/dll_editor_pixels.h"

namespace dll_editor_test {

Image expectedTextField(const Image& background, const Box& box, const std::string& text) {
    const int w = box.right - box.left, h = box.bottom - box.top;
    const BITMAPINFO info = gui::topDown32BitInfo(w, h);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = background.at(box.left + x, box.top + y);
    HFONT font = CreateFontA(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT r{1, 0, w, h};
    DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    GdiFlush();
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + w * h);
    for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    DeleteDC(dc);
    return image;
}

}  // namespace dll_editor_test
