#include "resources/generator/textures.h"

#include "resources/generator/artwork_layout.h"

namespace vantrel::artwork {

namespace {

int wrap(int v) { return ((v % kTile) + kTile) % kTile; }

// Stripe greys by row modulo 4, and the sparse dots one step darker: on
// three of every kTile rows one pixel in kTile columns (-1: no dot),
// staggered. The face keeps its white rows clear of dots.
struct Texture {
    uint8_t stripes[4];
    int dotColumn[kTile];
};
constexpr Texture kOuter{{231, 239, 255, 239}, {-1, 2, -1, 6, -1, 4, -1, -1}};
constexpr Texture kFace{{247, 255, 247, 239}, {1, -1, -1, 5, -1, -1, 3, -1}};

uint8_t stepDarker(uint8_t v) {
    switch (v) {
        case 255:
            return 247;
        case 247:
            return 239;
        case 239:
            return 231;
        default:
            return 222;
    }
}

Rgb textureAt(const Texture& t, int x, int y) {
    const int ty = wrap(y);
    const uint8_t v = t.stripes[ty % 4];
    return grey(t.dotColumn[ty] == wrap(x) ? stepDarker(v) : v);
}

}  // namespace

Rgb outerSurface(int x, int y) { return textureAt(kOuter, x, y); }

Rgb panelFace(int x, int y) { return textureAt(kFace, x, y); }

}  // namespace vantrel::artwork
