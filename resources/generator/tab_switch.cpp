#include "resources/generator/drawings.h"

#include "resources/generator/textures.h"

#include <algorithm>
#include <cmath>

namespace vantrel::artwork {

namespace {

// The panel's top edge under the tabs, as seen in the last row of each image.
constexpr Rgb kEdgeLine{16, 82, 173};

// Front tab: outline, glossy top, body and the bottom where it joins the
// panel's blue band.
constexpr Rgb kFrontOutline{0, 41, 140};
constexpr Rgb kFrontGloss{165, 198, 231};
constexpr Rgb kFrontBody{107, 156, 206};
constexpr Rgb kFrontBottom{214, 255, 255};
constexpr int kFrontTop = 2;

// Tab behind: grey outline, light grey top brightening to white.
constexpr Rgb kBackOutline{132, 132, 132};
constexpr Rgb kBackGloss{222, 222, 222};
constexpr Rgb kBackBody{198, 198, 198};
constexpr int kBackTop = 4;

constexpr double kCornerRadius = 4.5;
constexpr int kSamples = 4;  // per axis, for the rounded corners

// Area (0..1) of image pixel (x, y) inside the rectangle [left, right+1) x
// [top, infinity) of 1x coordinates whose top corners are rounded with
// radius r.
double roundedTopCoverage(Grid grid, int x, int y, double left, double right, double top, double r) {
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const double px = grid.at(x, (i + 0.5) / kSamples), py = grid.at(y, (j + 0.5) / kSamples);
            if (px < left || px > right || py < top) continue;
            const double cx = std::clamp(px, left + r, right - r), cy = top + r;
            if (py < cy && std::hypot(px - cx, py - cy) > r) continue;
            ++inside;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

struct TabStyle {
    int top;      // row of the outline's top
    int lastRow;  // last row the tab's fill reaches
    Rgb outline;
    Rgb fillAt(double row) const;
    bool front;
};

// The fill at 1x row `row` (fractional between the 1x rows at other scales).
Rgb TabStyle::fillAt(double row) const {
    if (front) {
        if (row <= top + 2) return kFrontGloss;
        if (row <= top + 3) return mix(kFrontGloss, kFrontBody, 0.5);
        return mix(kFrontBody, kFrontBottom, (row - top - 4) / (lastRow - top - 4));
    }
    if (row <= top + 1) return kBackGloss;
    return mix(kBackBody, kWhite, (row - top - 2) / (lastRow - top - 2));
}

void drawTab(Image& image, int originY, TabSpan span, const TabStyle& style, Grid grid) {
    const double left = span.left, right = span.right + 1.0;
    for (int y = grid.pixels(style.top); y < grid.pixels(style.lastRow + 1); ++y)
        for (int x = grid.pixels(span.left); x < grid.pixels(span.right + 1); ++x) {
            const double outer = roundedTopCoverage(grid, x, y, left, right, style.top, kCornerRadius);
            const double inner = roundedTopCoverage(grid, x, y, left + 1, right - 1, style.top + 1, kCornerRadius - 1);
            if (outer <= 0) continue;
            Rgb& p = image.at(x, originY + y);
            p = mix(p, style.outline, outer);
            p = mix(p, style.fillAt(grid.centre(y)), inner / outer);
        }
}

void drawImage(Image& image, int originY, bool productInFront, const FittedText& product, const FittedText& maker,
               Grid grid) {
    const int last = kTabImageHeight - 1, height = image.height() / 2;
    const int windowX = grid.pixels(el::kTabSwitchLeft), windowY = grid.pixels(el::kTabSwitchTop);
    for (int y = 0; y < grid.pixels(last); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.at(x, originY + y) = outerSurface(grid.cell(windowX + x), grid.cell(windowY + y));
    for (int y = grid.pixels(last); y < height; ++y)
        for (int x = 0; x < image.width(); ++x) image.at(x, originY + y) = kEdgeLine;

    const TabStyle behind{kBackTop, last - 1, kBackOutline, false};
    const TabStyle front{kFrontTop, last, kFrontOutline, true};
    if (productInFront) {
        drawTab(image, originY, kMakerTabBehind, behind, grid);
        drawTab(image, originY, kProductTabFront, front, grid);
    } else {
        drawTab(image, originY, kProductTabBehind, behind, grid);
        drawTab(image, originY, kMakerTabFront, front, grid);
    }

    Image half = image.crop(0, originY, image.width(), height);
    paintText(half, product);
    paintText(half, maker);
    image.paste(half, 0, originY);
}

}  // namespace

Image drawTabSwitch(const FittedText& productName, const FittedText& makerName, Grid grid) {
    // Two images of equal height at every scale.
    const int height = grid.pixels(kTabImageHeight);
    Image image(grid.pixels(kTabSwitchSize.width), 2 * height);
    drawImage(image, 0, true, productName, makerName, grid);
    drawImage(image, height, false, productName, makerName, grid);
    return image;
}

}  // namespace vantrel::artwork
