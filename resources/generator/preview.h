// The editor as it looks with every control at its default value, for
// checking the artwork by eye.
#pragma once

#include "resources/generator/drawings.h"

namespace vantrel::artwork {

// Background with the tracks, handles (white left out) and the switch at
// `switchValue` (0 or 1) composited at their places, the artwork being drawn
// on `grid`.
Image composePreview(const Artwork& art, int switchValue, Grid grid);

// Writes an image as PNG, each pixel enlarged to scale x scale.
bool writePng(const std::string& path, const Image& image, int scale);

}  // namespace vantrel::artwork
