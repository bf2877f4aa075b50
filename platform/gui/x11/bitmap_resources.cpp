// Bitmaps for the X11 backend: the committed BMP files <id>_<name>.bmp,
// compiled into the library (kEmbeddedBitmaps) and decoded from memory, so
// that loading reads no file at run time.
#include <cstdlib>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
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

#include "platform/gui/backend.h"
#include "platform/gui/x11/embedded_file.h"

extern const gui::EmbeddedFile kEmbeddedBitmaps[];
extern const std::size_t kEmbeddedBitmapsCount;

namespace gui {

namespace {

// The embedded file whose name starts with "<resourceID>_", or null.
const EmbeddedFile* bitmapFile(long resourceID) {
    for (std::size_t i = 0; i < kEmbeddedBitmapsCount; ++i) {
        char* end = nullptr;
        const long id = std::strtol(kEmbeddedBitmaps[i].name, &end, 10);
        if (id == resourceID && end && *end == '_') return &kEmbeddedBitmaps[i];
    }
    return nullptr;
}

}  // namespace

bool loadBitmapResource(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels) {
    const EmbeddedFile* file = bitmapFile(resourceID);
    if (!file) return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(file->data, static_cast<int>(file->size), &w, &h, &channels, 3);
    if (!data) return false;
    try {
        pixels.resize(static_cast<size_t>(w) * h);
    } catch (...) {
        stbi_image_free(data);
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = data + i * 3;
        pixels[i] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    }
    stbi_image_free(data);
    width = w;
    height = h;
    return true;
}

}  // namespace gui
