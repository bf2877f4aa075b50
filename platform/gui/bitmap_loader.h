// Backend part of CBitmap: reads the pixels of a bitmap resource.
#pragma once

#include <cstdint>
#include <vector>

namespace gui {

// Fills width, height and pixels (0xXXRRGGBB, rows top-down; CBitmap clears
// the top byte) of the bitmap with the given resource ID; answers false,
// leaving them untouched, when it cannot be loaded.
bool loadBitmapResource(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace gui
