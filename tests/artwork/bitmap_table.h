// The editor's six bitmaps as the artwork tests know them: resource ID,
// committed file name and size, taken from the resource IDs and the artwork
// layout.
#pragma once

#include "resources/bitmap_ids.h"
#include "resources/generator/artwork_layout.h"

#include <ostream>

namespace vantrel::artwork_test {

struct BitmapEntry {
    int id;
    const char* file;
    artwork::Size size;
    friend void PrintTo(const BitmapEntry& b, std::ostream* os) { *os << b.file; }
};

constexpr BitmapEntry kBitmaps[] = {
    {kBackgroundBitmap, "128_background.bmp", artwork::kBackgroundSize},
    {kHorizontalTrackBitmap, "129_horizontal_track.bmp", artwork::kHorizontalTrackSize},
    {kHorizontalHandleBitmap, "130_horizontal_handle.bmp", artwork::kHorizontalHandleSize},
    {kVerticalTrackBitmap, "131_vertical_track.bmp", artwork::kVerticalTrackSize},
    {kVerticalHandleBitmap, "132_vertical_handle.bmp", artwork::kVerticalHandleSize},
    {kTabSwitchBitmap, "133_tab_switch.bmp", artwork::kTabSwitchSize},
};

// The committed file of the bitmap with resource ID `id` (null for others).
constexpr const char* bitmapFile(int id) {
    for (const BitmapEntry& b : kBitmaps)
        if (b.id == id) return b.file;
    return nullptr;
}

}  // namespace vantrel::artwork_test
