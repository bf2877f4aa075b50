// The two pinstriped surfaces of the background, as functions of window
// coordinates; both repeat every kTile pixels in x and y.
#pragma once

#include "resources/generator/image.h"

namespace vantrel::artwork {

// The grey surface the panel lies on.
Rgb outerSurface(int x, int y);

// The lighter face of the panel.
Rgb panelFace(int x, int y);

}  // namespace vantrel::artwork
