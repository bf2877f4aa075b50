// A bitmap as an editor hands it to the kit: its resource ID, its file's
// name and, where the platform has no resource section, the bytes of the
// BMP file. The backend loads it from what its platform keeps: the Win32
// backend the plug-in module's BITMAP resource with that ID, the X11 and
// headless backends the bytes. The kit names no bitmap of its own. A bitmap
// drawn for a scaled frame has `scale` pixels per logical pixel each way.
#pragma once

#include <cstddef>

namespace gui {

struct BitmapResource {
    long id = 0;
    const char* name = nullptr;           // the file's name without its folder, or null
    const unsigned char* data = nullptr;  // the BMP file's bytes, or null
    std::size_t size = 0;                 // bytes at data
    int scale = 1;                        // pixels per logical pixel
};

}  // namespace gui
