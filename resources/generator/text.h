// Anti-aliased text from a TrueType font, fitted so that its ink fills a
// given box exactly, and painted in black into an image.
#pragma once

#include "resources/generator/artwork_layout.h"
#include "resources/generator/grid.h"
#include "resources/generator/image.h"

#include <string>
#include <vector>

namespace vantrel::artwork {

// Ink coverage (0..255) of a line of text. Coordinates are relative to the
// pen origin: x from the pen's starting point, y from the baseline, the row
// just above the baseline being -1.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;

    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    // Inclusive ink box in pen coordinates; empty when no ink.
    bool inkBox(Rect& box) const;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool load(const std::string& path);

    // Scale (pixels per font unit) for an em of `pixels`.
    double scaleForEm(double pixels) const;

    // Rasterises `text` with the pen starting at fractional x `penX`;
    // coverage below a small floor is dropped so that glyph edges end
    // crisply instead of in barely visible fringes.
    Coverage rasterise(const std::string& text, double scaleX, double scaleY, double penX) const;

private:
    struct Impl;
    Impl* impl_;
};

// A line of text placed so that its ink box equals the placement's box.
struct FittedText {
    Coverage coverage;
    int originX = 0;  // image column of pen x 0
    int originY = 0;  // image row of pen row 0, the first row below the baseline
    // What the fit chose: the em in pixels, the horizontal scale relative
    // to the vertical one, and the pen's sub-pixel offset.
    double emPixels = 0, widthRatio = 1, penOffset = 0;
};

// Searches the horizontal and vertical scales and the pen's sub-pixel
// offset for a rasterisation whose ink is exactly `placement.ink`, the
// baseline on `placement.baseline`; `referenceGlyph` (e.g. "x" or "M")
// must then be `referenceHeight` rows high. Returns false if none fits.
bool fitText(const Font& font, const TextPlacement& placement, const std::string& referenceGlyph, int referenceHeight,
             FittedText& out);

// The fitted text drawn again at the grid's resolution: the same em, width
// ratio and pen offset, rasterised at that many pixels, placed where the 1x
// fit places it. At factor 1 it is the fit itself.
FittedText rescaleText(const Font& font, const std::string& text, const FittedText& fit, Grid grid);

// Paints the text black over the image, blending by coverage.
void paintText(Image& image, const FittedText& text);

}  // namespace vantrel::artwork
