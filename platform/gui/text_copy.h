// Bounded copies of text into the kit's fixed-size buffers.
#pragma once

#include <cstddef>
#include <cstdio>

namespace gui {

// Copies from into to, never writing more than size bytes, and always
// terminates to (when size is not 0). A null from copies the empty text.
inline void copyText(char* to, const char* from, std::size_t size) {
    if (to && size > 0) std::snprintf(to, size, "%s", from ? from : "");
}

}  // namespace gui
