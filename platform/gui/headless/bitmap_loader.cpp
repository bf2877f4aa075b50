// Bitmaps for the headless backend: the committed BMP files named
// <id>_<name>.bmp in VANTREL_BITMAP_DIR. A file that cannot be read gives
// no bitmap, as a missing resource does on Windows.
#include <cstdio>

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

#include "platform/gui/backend.h"
#include "resources/bitmap_ids.h"

#ifndef VANTREL_BITMAP_DIR
#error "VANTREL_BITMAP_DIR names the folder of the editor's bitmaps"
#endif

namespace gui {

namespace {

// The committed files, <id>_<name>.bmp. Named here rather than found by
// walking the folder: the directory walk of the standard library ends the
// program when it runs short of memory.
struct BitmapFile {
    long id;
    const char* name;
};
constexpr BitmapFile kBitmapFiles[] = {
    {kBackgroundBitmap, "background"},
    {kHorizontalTrackBitmap, "horizontal_track"},
    {kHorizontalHandleBitmap, "horizontal_handle"},
    {kVerticalTrackBitmap, "vertical_track"},
    {kVerticalHandleBitmap, "vertical_handle"},
    {kTabSwitchBitmap, "tab_switch"},
};
constexpr size_t kMaxPath = 4096;

// Writes the file of a resource ID into path; false for an unknown ID.
bool bitmapFile(long resourceID, char (&path)[kMaxPath]) {
    for (const BitmapFile& file : kBitmapFiles) {
        if (file.id != resourceID) continue;
        const int n = std::snprintf(path, kMaxPath, "%s/%ld_%s.bmp", VANTREL_BITMAP_DIR, file.id, file.name);
        return n > 0 && size_t(n) < kMaxPath;
    }
    return false;
}

}  // namespace

bool loadBitmapResource(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels) {
    char file[kMaxPath];
    if (!bitmapFile(resourceID, file)) return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(file, &w, &h, &channels, 3);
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
