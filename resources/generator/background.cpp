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

// Weight (0..1) of the shadow d pixels away from the panel (d >= 1), for
// a shadow `width` pixels wide: full next to the panel, then easing out.
double falloff(int d, int width) {
    if (d < 1) return 1.0;
    if (d > width) return 0.0;
    const double t = 1.0 - static_cast<double>(d - 1) / width;
    return t * t;
}

Rgb shadowed(int x, int y, Rgb surface) {
    if (y < kPanelTop) return surface;
    const int dLeft = kPanelLeft - x, dRight = x - kPanelRight, dBottom = y - kPanelBottom;
    double side = 0.0;
    Rgb sideColour = kShadowLeft;
    if (dLeft > 0) {
        side = falloff(dLeft, kShadowLeftWidth);
    } else if (dRight > 0) {
        side = falloff(dRight, kShadowRightWidth);
        sideColour = kShadowRight;
    }
    side *= std::min(1.0, static_cast<double>(y - kPanelTop + 1) / kShadowSideFadeIn);
    if (dBottom <= 0) return mix(surface, sideColour, side);
    const double below = falloff(dBottom, kShadowBottomWidth);
    if (dLeft <= 0 && dRight <= 0) return mix(surface, kShadowBottom, below);
    // Corners: both fades together, in the darker colour.
    return mix(surface, kShadowBottom, side * below);
}

Rgb panelRow(int x, int y) {
    if (y == kPanelTop) return kTopLine;
    if (y <= kPanelBandBottom) return kBand[y - kPanelBandTop];
    if (y == kPanelDarkLine) return kDarkLine;
    if (y == kPanelMidLine) return kMidLine;
    return panelFace(x, y);
}

}  // namespace

Image drawBackground(const Image& tabSwitch, const FittedText (&labels)[kHorizontalSliderCount]) {
    Image image(kBackgroundSize.width, kBackgroundSize.height);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool onPanel = x >= kPanelLeft && x <= kPanelRight && y >= kPanelTop && y <= kPanelBottom;
            image.at(x, y) = onPanel ? panelRow(x, y) : shadowed(x, y, outerSurface(x, y));
        }
    image.paste(tabSwitch.crop(0, 0, tabSwitch.width(), kTabImageHeight), el::kTabSwitchLeft, el::kTabSwitchTop);
    for (const FittedText& label : labels) paintText(image, label);
    return image;
}

}  // namespace vantrel::artwork
