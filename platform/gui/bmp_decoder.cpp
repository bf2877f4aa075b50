#include "platform/gui/bmp_decoder.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gui {

bool decodeBmp(const unsigned char* data, std::size_t size, int& width, int& height, std::vector<uint32_t>& pixels) {
    if (!data || size > static_cast<std::size_t>(INT_MAX)) return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 3);
    if (!rgb) return false;
    std::vector<uint32_t> decoded;
    try {
        decoded.resize(static_cast<size_t>(w) * h);
    } catch (...) {
        stbi_image_free(rgb);
        return false;
    }
    for (size_t i = 0; i < decoded.size(); ++i) {
        const unsigned char* p = rgb + i * 3;
        decoded[i] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    }
    stbi_image_free(rgb);
    pixels.swap(decoded);
    width = w;
    height = h;
    return true;
}

}  // namespace gui
