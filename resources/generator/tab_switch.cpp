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

// Area (0..1) of pixel (x, y) inside the rectangle [left, right+1) x
// [top, infinity) whose top corners are rounded with radius r.
double roundedTopCoverage(int x, int y, double left, double right, double top, double r) {
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const double px = x + (i + 0.5) / kSamples, py = y + (j + 0.5) / kSamples;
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
    Rgb fillAt(int row) const;
    bool front;
};

Rgb TabStyle::fillAt(int row) const {
    if (front) {
        if (row <= top + 2) return kFrontGloss;
        if (row == top + 3) return mix(kFrontGloss, kFrontBody, 0.5);
        return mix(kFrontBody, kFrontBottom, static_cast<double>(row - top - 4) / (lastRow - top - 4));
    }
    if (row <= top + 1) return kBackGloss;
    return mix(kBackBody, kWhite, static_cast<double>(row - top - 2) / (lastRow - top - 2));
}

void drawTab(Image& image, int originY, TabSpan span, const TabStyle& style) {
    const double left = span.left, right = span.right + 1.0;
    for (int y = style.top; y <= style.lastRow; ++y)
        for (int x = span.left; x <= span.right; ++x) {
            const double outer = roundedTopCoverage(x, y, left, right, style.top, kCornerRadius);
            const double inner = roundedTopCoverage(x, y, left + 1, right - 1, style.top + 1, kCornerRadius - 1);
            if (outer <= 0) continue;
            Rgb& p = image.at(x, originY + y);
            p = mix(p, style.outline, outer);
            p = mix(p, style.fillAt(y), inner / outer);
        }
}

void drawImage(Image& image, int originY, bool productInFront, const FittedText& product, const FittedText& maker) {
    const int last = kTabImageHeight - 1;
    for (int y = 0; y < last; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.at(x, originY + y) = outerSurface(el::kTabSwitchLeft + x, el::kTabSwitchTop + y);
    for (int x = 0; x < image.width(); ++x) image.at(x, originY + last) = kEdgeLine;

    const TabStyle behind{kBackTop, last - 1, kBackOutline, false};
    const TabStyle front{kFrontTop, last, kFrontOutline, true};
    if (productInFront) {
        drawTab(image, originY, kMakerTabBehind, behind);
        drawTab(image, originY, kProductTabFront, front);
    } else {
        drawTab(image, originY, kProductTabBehind, behind);
        drawTab(image, originY, kMakerTabFront, front);
    }

    Image half = image.crop(0, originY, image.width(), kTabImageHeight);
    paintText(half, product);
    paintText(half, maker);
    image.paste(half, 0, originY);
}

}  // namespace

Image drawTabSwitch(const FittedText& productName, const FittedText& makerName) {
    Image image(kTabSwitchSize.width, kTabSwitchSize.height);
    drawImage(image, 0, true, productName, makerName);
    drawImage(image, kTabImageHeight, false, productName, makerName);
    return image;
}

}  // namespace vantrel::artwork
