// A 24-bit RGB raster, top row first, and the few operations the drawings use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::artwork {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

constexpr Rgb grey(uint8_t v) { return Rgb{v, v, v}; }
constexpr Rgb kWhite{255, 255, 255};

// Channel-wise a + (b - a) * t, rounded to nearest; t is clamped to 0..1.
Rgb mix(Rgb a, Rgb b, double t);

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = kWhite)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The w x h block whose top-left pixel is (x, y).
    Image crop(int x, int y, int w, int h) const;
    // Copies `src` with its top-left pixel at (x, y), clipped to this image.
    void paste(const Image& src, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace vantrel::artwork
