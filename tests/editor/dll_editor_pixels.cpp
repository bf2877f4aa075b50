#include "tests/editor/dll_editor_pixels.h"

#include "platform/gui/win32/support.h"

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

int mismatches(const Image& shot, const Box& box, const Image& expected) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (shot.at(x, y) != expected.at(x - box.left, y - box.top)) ++count;
    return count;
}

Image sliderWithHandle(const Image& track, const Image& handle, const Box& box, int position, bool vertical) {
    Image image = track;
    const int hx = vertical ? 0 : position - box.left;
    const int hy = vertical ? position - box.top : 0;
    for (int y = 0; y < handle.height; ++y)
        for (int x = 0; x < handle.width; ++x) {
            const uint32_t p = handle.at(x, y);
            if (p != kWhite && image.contains(hx + x, hy + y)) image.pixels[(hy + y) * image.width + hx + x] = p;
        }
    return image;
}

int handlePositionIn(const Image& shot, const Image& track, const Image& handle, const Box& box, bool vertical) {
    const int first = vertical ? kVerticalMin : kHorizontalMin;
    const int last = vertical ? kVerticalMax : kHorizontalMax;
    for (int p = first; p <= last; ++p)
        if (mismatches(shot, box, sliderWithHandle(track, handle, box, p, vertical)) == 0) return p;
    return -1;
}

}  // namespace dll_editor_test
