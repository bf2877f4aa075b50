// BMP files in memory to the kit's pixels (0x00RRGGBB, rows top-down), for
// the backends that have no bitmap resources of the system (headless, X11);
// PNG files too, the form of the editor's bitmaps at its other scales.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gui {

// Decodes size bytes of a BMP or PNG file; false, leaving the outputs untouched,
// when they are not one.
bool decodeBmp(const unsigned char* data, std::size_t size, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace gui
