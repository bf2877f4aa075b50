// Bitmaps for the headless backend: the committed BMP files named
// <id>_<name>.bmp in VANTREL_BITMAP_DIR. A file that cannot be read gives
// no bitmap, as a missing resource does on Windows.
#include <cstdio>

#include <vector>

#include "platform/gui/backend.h"
#include "platform/gui/bmp_decoder.h"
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
    char path[kMaxPath];
    if (!bitmapFile(resourceID, path)) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::vector<unsigned char> bytes;
    bool read = true;
    try {
        unsigned char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        read = !std::ferror(file);
    } catch (...) {
        read = false;  // out of memory: no bitmap, as for a missing file
    }
    std::fclose(file);
    return read && decodeBmp(bytes.data(), bytes.size(), width, height, pixels);
}

}  // namespace gui
