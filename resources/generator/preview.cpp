#include "resources/generator/preview.h"

#include "engine/parameters.h"

#include <stb/stb_image_write.h>

#include <cmath>

namespace vantrel::artwork {

namespace {

// Handle positions as the sliders compute them: the value's share of the
// travel from the slider's minimum position (left, or bottom for the
// vertical sliders, whose value 0 sits at the bottom).
constexpr float kHorizontalDefaults[kHorizontalSliderCount] = {el::kRateSliderDefault, el::kTempoSliderDefault,
                                                               el::kSmoothingSliderDefault};

void pasteTransparent(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            if (src.at(i, j) != kWhite && dst.contains(x + i, y + j)) dst.at(x + i, y + j) = src.at(i, j);
}

}  // namespace

Image composePreview(const Artwork& art, int switchValue, Grid grid) {
    Image out = art.background;
    const int hMin = el::kHorizontalSliderMinPos;
    const int hMax = el::kHorizontalSliderLeft + kHorizontalTrackSize.width - kHorizontalHandleSize.width;
    for (int n = 0; n < kHorizontalSliderCount; ++n) {
        const int top = grid.pixels(el::kHorizontalSliderTop + el::kHorizontalSliderStep * n);
        out.paste(art.horizontalTrack, grid.pixels(el::kHorizontalSliderLeft), top);
        const int x = hMin + static_cast<int>(kHorizontalDefaults[n] * (hMax - hMin));
        pasteTransparent(out, art.horizontalHandle, grid.pixels(x), top);
    }
    const int vMin = el::kVerticalSliderMinPos;
    const int vMax = el::kVerticalSliderTop + kVerticalTrackSize.height - kVerticalHandleSize.height;
    for (int n = 0; n < kVerticalSliderCount; ++n) {
        const int left = grid.pixels(el::kVerticalSliderLeft + el::kVerticalSliderStep * n);
        out.paste(art.verticalTrack, left, grid.pixels(el::kVerticalSliderTop));
        const int y = vMax - static_cast<int>(vantrel::kDefaultCoefficient * (vMax - vMin));
        pasteTransparent(out, art.verticalHandle, left, grid.pixels(y));
    }
    const int tabHeight = art.tabSwitch.height() / 2;
    out.paste(art.tabSwitch.crop(0, tabHeight * switchValue, art.tabSwitch.width(), tabHeight),
              grid.pixels(el::kTabSwitchLeft), grid.pixels(el::kTabSwitchTop));
    return out;
}

bool writePng(const std::string& path, const Image& image, int scale) {
    const int w = image.width() * scale, h = image.height() * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb p = image.at(x / scale, y / scale);
            uint8_t* q = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            q[0] = p.r;
            q[1] = p.g;
            q[2] = p.b;
        }
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

}  // namespace vantrel::artwork
