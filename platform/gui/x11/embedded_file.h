// A file compiled into the library as constant bytes (cmake/embed_files.cmake).
#pragma once

#include <cstddef>

namespace gui {

struct EmbeddedFile {
    const char* name;  // the file's name without its folder
    const unsigned char* data;
    std::size_t size;
};

}  // namespace gui
