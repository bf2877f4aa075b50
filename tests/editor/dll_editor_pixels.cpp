#include "tests/editor/dll_editor_pixels.h"

namespace dll_editor_test {

int mismatches(const Image& shot, const Box& box, const Image& expected) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (shot.at(x, y) != expected.at(x - box.left, y - box.top)) ++count;
    return count;
}

int differencesFromEnlarged(const Image& shot, const Box& box, const Image& oneX, int scale) {
    int count = 0;
    for (int y = scale * box.top; y < scale * box.bottom; ++y)
        for (int x = scale * box.left; x < scale * box.right; ++x)
            if (shot.at(x, y) != oneX.at(x / scale, y / scale)) ++count;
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
