// Bitmaps for the headless backend: the committed BMP files named
// <id>_<name>.bmp in VANTREL_BITMAP_DIR.
#include <filesystem>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO_FAILURE_STRINGS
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

#include "platform/gui/bitmap_loader.h"

#ifndef VANTREL_BITMAP_DIR
#error "VANTREL_BITMAP_DIR names the folder of the editor's bitmaps"
#endif

namespace gui {

namespace {
std::filesystem::path findBitmapFile(long resourceID) {
    namespace fs = std::filesystem;
    const std::string prefix = std::to_string(resourceID) + "_";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VANTREL_BITMAP_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            entry.path().extension() == ".bmp") {
            return entry.path();
        }
    }
    return {};
}
}  // namespace

bool loadBitmapResource(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels) {
    const std::filesystem::path file = findBitmapFile(resourceID);
    if (file.empty()) return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    if (!data) return false;
    pixels.resize(static_cast<size_t>(w) * h);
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
