#include "resources/generator/drawings.h"

#include "resources/generator/textures.h"

#include <algorithm>

namespace vantrel::artwork {

namespace {

constexpr Rgb kTopLine{16, 90, 181};
// The glossy band under the top line, one colour per row.
constexpr Rgb kBand[kPanelBandBottom - kPanelBandTop + 1] = {
    {181, 206, 239}, {148, 189, 239}, {123, 173, 239}, {156, 206, 247}, {189, 239, 255}};
constexpr Rgb kDarkLine = grey(99);
constexpr Rgb kMidLine = grey(181);

// Shadow colour next to the panel on each side; it fades out over the
// side's width.
constexpr Rgb kShadowLeft = grey(165);
constexpr Rgb kShadowRight = grey(156);
constexpr Rgb kShadowBottom = grey(140);
// The side shadows start this many rows below the panel's top, softly.
constexpr int kShadowSideFadeIn = 4;

// Weight (0..1) of the shadow d pixels away from the panel (d >= 1 at the
// centre of the first pixel beside it), for a shadow `width` pixels wide:
// full next to the panel, then easing out.
double falloff(double d, int width) {
    if (d < 1) return 1.0;
    if (d > width) return 0.0;
    const double t = 1.0 - (d - 1) / width;
    return t * t;
}

// The shadow over the surface at the 1x pixel (cx, cy) beside or below the
// panel; (u, v) is the image pixel's centre in 1x coordinates, which sets how
// far it is from the panel.
Rgb shadowed(int cx, int cy, double u, double v, Rgb surface) {
    if (cy < kPanelTop) return surface;
    const double dLeft = kPanelLeft - u, dRight = u - kPanelRight, dBottom = v - kPanelBottom;
    double side = 0.0;
    Rgb sideColour = kShadowLeft;
    if (cx < kPanelLeft) {
        side = falloff(dLeft, kShadowLeftWidth);
    } else if (cx > kPanelRight) {
        side = falloff(dRight, kShadowRightWidth);
        sideColour = kShadowRight;
    }
    side *= std::min(1.0, (v - kPanelTop + 1) / kShadowSideFadeIn);
    if (cy <= kPanelBottom) return mix(surface, sideColour, side);
    const double below = falloff(dBottom, kShadowBottomWidth);
    if (cx >= kPanelLeft && cx <= kPanelRight) return mix(surface, kShadowBottom, below);
    // Corners: both fades together, in the darker colour.
    return mix(surface, kShadowBottom, side * below);
}

// The glossy band at 1x row v, between the colours of the rows around it.
Rgb band(double v) {
    constexpr int kLast = kPanelBandBottom - kPanelBandTop;
    const double at = std::clamp(v - kPanelBandTop, 0.0, static_cast<double>(kLast));
    const int row = std::min(static_cast<int>(at), kLast - 1);
    return mix(kBand[row], kBand[row + 1], at - row);
}

Rgb panelRow(int cx, int cy, double v) {
    if (cy == kPanelTop) return kTopLine;
    if (cy <= kPanelBandBottom) return band(v);
    if (cy == kPanelDarkLine) return kDarkLine;
    if (cy == kPanelMidLine) return kMidLine;
    return panelFace(cx, cy);
}

}  // namespace

Image drawBackground(const Image& tabSwitch, const FittedText (&labels)[kHorizontalSliderCount], Grid grid) {
    Image image(grid.pixels(kBackgroundSize.width), grid.pixels(kBackgroundSize.height));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int cx = grid.cell(x), cy = grid.cell(y);
            const bool onPanel = cx >= kPanelLeft && cx <= kPanelRight && cy >= kPanelTop && cy <= kPanelBottom;
            image.at(x, y) = onPanel ? panelRow(cx, cy, grid.centre(y))
                                     : shadowed(cx, cy, grid.centre(x), grid.centre(y), outerSurface(cx, cy));
        }
    image.paste(tabSwitch.crop(0, 0, tabSwitch.width(), tabSwitch.height() / 2), grid.pixels(el::kTabSwitchLeft),
                grid.pixels(el::kTabSwitchTop));
    for (const FittedText& label : labels) paintText(image, label);
    return image;
}

}  // namespace vantrel::artwork
