// Storage form and sizes of the committed bitmaps.

#include "resources/generator/artwork_layout.h"
#include "tests/artwork/picture.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vantrel::artwork;
using namespace vantrel::artwork_test;

namespace {

struct BitmapFile {
    const char* name;
    Size size;
    friend void PrintTo(const BitmapFile& f, std::ostream* os) { *os << f.name; }
};

constexpr BitmapFile kFiles[] = {
    {"128_background.bmp", kBackgroundSize},      {"129_horizontal_track.bmp", kHorizontalTrackSize},
    {"130_horizontal_handle.bmp", kHorizontalHandleSize}, {"131_vertical_track.bmp", kVerticalTrackSize},
    {"132_vertical_handle.bmp", kVerticalHandleSize},     {"133_tab_switch.bmp", kTabSwitchSize},
};

class BitmapFileTest : public ::testing::TestWithParam<BitmapFile> {};

TEST_P(BitmapFileTest, IsUncompressed24BitBottomUpWithoutColourTable) {
    const BitmapFile& f = GetParam();
    const std::vector<uint8_t> bytes = readFile(committedPath(f.name));
    BmpHeader h;
    ASSERT_TRUE(readBmpHeader(bytes, h)) << f.name;
    EXPECT_TRUE(h.signature);
    EXPECT_EQ(h.fileSize, bytes.size());
    EXPECT_EQ(h.infoSize, 40u);                // BITMAPINFOHEADER
    EXPECT_EQ(h.pixelOffset, 14u + 40u);       // no colour table in between
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitsPerPixel, 24);
    EXPECT_EQ(h.compression, 0u);              // BI_RGB
    EXPECT_EQ(h.coloursUsed, 0u);
    EXPECT_EQ(h.width, f.size.width);
    EXPECT_EQ(h.height, f.size.height);        // positive: bottom-up
    const size_t rowBytes = (static_cast<size_t>(f.size.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), h.pixelOffset + rowBytes * f.size.height);
}

TEST_P(BitmapFileTest, DecodesAtItsSize) {
    const BitmapFile& f = GetParam();
    const Picture p = committed(f.name);
    EXPECT_EQ(p.width, f.size.width) << f.name;
    EXPECT_EQ(p.height, f.size.height) << f.name;
}

INSTANTIATE_TEST_SUITE_P(Committed, BitmapFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

} // namespace
