// What the editor tests of the Linux plug-in files read off the screen: the
// plug-in's own bitmaps as the expectations, the editor's window inside the
// host's, and where the rate slider's handle shows. The including program
// defines VANTREL_BITMAP_DIR.
#pragma once

#include <X11/Xlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/bmp_decoder.h"
#include "tests/gui/x11/x_test_host.h"

namespace x11_test {

constexpr int kEditorWidth = 483;
constexpr int kEditorHeight = 354;
// The rate slider's handle: 17 pixels wide, its left edge from 139 (value
// 0) to 320 (value 1), its row centred at 68.
constexpr int kHandleMin = 139, kHandleMax = 320, kHandleRow = 68, kHandleHalf = 8;

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline Bitmap loadBitmap(const char* name) {
    std::ifstream file(std::string(VANTREL_BITMAP_DIR) + "/" + name, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Bitmap b;
    gui::decodeBmp(bytes.data(), bytes.size(), b.width, b.height, b.pixels);
    return b;
}

inline uint32_t packed(const CColor& c) {
    return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | uint32_t(c.blue);
}

// The first child of parent (the editor's window in the host's), or 0.
inline Window firstChild(Display* display, Window parent) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    const Window first = count > 0 ? children[0] : 0;
    if (children) XFree(children);
    return first;
}

// Where the screen shows the rate handle's centre row in editor, or -1.
inline int rateHandleLeft(const TestHost& host, Window editor, const Bitmap& handle) {
    for (int left = kHandleMin; left <= kHandleMax; ++left) {
        bool match = true;
        for (int x = 0; x < handle.width && match; ++x)
            match = packed(host.pixel(editor, left + x, kHandleRow)) == handle.at(x, kHandleHalf);
        if (match) return left;
    }
    return -1;
}

inline int expectedHandleLeft(double value) { return kHandleMin + int(std::lround(value * (kHandleMax - kHandleMin))); }

}  // namespace x11_test
