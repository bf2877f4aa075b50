#include "resources/generator/drawings.h"

#include <cstdio>

namespace vantrel::artwork {

namespace {

constexpr Rgb kHorizontalGlow{222, 255, 255};
constexpr Rgb kVerticalGlow{214, 255, 255};

// Rows of the glyphs that set each text's size: lower-case x for the
// labels, the capitals for the tab names.
constexpr const char* kLabelReference = "x";
constexpr const char* kNameReference = "VM";

bool fit(const Font& font, const TextPlacement& placement, const char* reference, int height, FittedText& out,
         std::string& notes, std::string& error) {
    if (fitText(font, placement, reference, height, out)) {
        char line[160];
        std::snprintf(line, sizeof line, "\"%s\": em %.4f px, width x %.3f, pen +%.4f px\n", placement.text,
                      out.emPixels, out.widthRatio, out.penOffset);
        notes += line;
        return true;
    }
    error = std::string("cannot fit \"") + placement.text + "\" to its box with this font";
    return false;
}

}  // namespace

bool drawArtwork(const Font& font, Grid grid, Artwork& out, std::string& error) {
    const int capHeight = kProductName.ink.bottom - kProductName.ink.top + 1;
    FittedText product, maker;
    if (!fit(font, kProductName, kNameReference, capHeight, product, out.textFits, error) ||
        !fit(font, kMakerName, kNameReference, capHeight, maker, out.textFits, error))
        return false;
    FittedText labels[kHorizontalSliderCount];
    for (int i = 0; i < kHorizontalSliderCount; ++i)
        if (!fit(font, kLabels[i], kLabelReference, kLabelXHeight, labels[i], out.textFits, error)) return false;

    // The fits are made on the 1x grid, where the boxes are; other scales
    // draw the same texts again at their resolution.
    product = rescaleText(font, kProductName.text, product, grid);
    maker = rescaleText(font, kMakerName.text, maker, grid);
    for (int i = 0; i < kHorizontalSliderCount; ++i) labels[i] = rescaleText(font, kLabels[i].text, labels[i], grid);

    out.tabSwitch = drawTabSwitch(product, maker, grid);
    out.background = drawBackground(out.tabSwitch, labels, grid);
    out.horizontalTrack = drawHorizontalTrack(out.background, grid);
    out.verticalTrack = drawVerticalTrack(out.background, grid);
    out.horizontalHandle = drawHandle(kHorizontalHandleSize, kHorizontalGlow, grid);
    out.verticalHandle = drawHandle(kVerticalHandleSize, kVerticalGlow, grid);
    return true;
}

}  // namespace vantrel::artwork
