// A file compiled into a library as constant bytes (cmake/embed_files.cmake):
// the X11 backend's font, the Linux editor's bitmaps.
#pragma once

#include <cstddef>

namespace gui {

struct EmbeddedFile {
    const char* name;  // the file's name without its folder
    const unsigned char* data;
    std::size_t size;
};

}  // namespace gui
