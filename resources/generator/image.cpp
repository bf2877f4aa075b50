#include "resources/generator/image.h"

#include <cmath>

namespace vantrel::artwork {

namespace {
uint8_t mixChannel(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }
}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Rgb{mixChannel(a.r, b.r, t), mixChannel(a.g, b.g, t), mixChannel(a.b, b.b, t)};
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.at(i, j) = at(x + i, y + j);
    return out;
}

void Image::paste(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            if (contains(x + i, y + j)) at(x + i, y + j) = src.at(i, j);
}

}  // namespace vantrel::artwork
