// Bounded copies of text into buffers that a host or a caller supplies.
#pragma once

#include <cstddef>

namespace vst2 {

// Copies src into dest, never writing more than capacity bytes, and always
// terminates dest (when capacity is not 0). A null src copies the empty text.
// Returns true when the whole text fitted.
inline bool copyText(char* dest, const char* src, std::size_t capacity) {
    if (dest == nullptr || capacity == 0) return false;
    if (src == nullptr) src = "";
    std::size_t i = 0;
    for (; i + 1 < capacity && src[i] != '\0'; ++i) dest[i] = src[i];
    dest[i] = '\0';
    return src[i] == '\0';
}

}  // namespace vst2
