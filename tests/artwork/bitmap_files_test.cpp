// Storage form and sizes of the committed bitmaps.

#include "tests/artwork/bitmap_table.h"
#include "tests/artwork/picture.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel::artwork_test;

namespace {

class BitmapFileTest : public ::testing::TestWithParam<BitmapEntry> {};

TEST_P(BitmapFileTest, IsUncompressed24BitBottomUpWithoutColourTable) {
    const BitmapEntry& f = GetParam();
    const std::vector<uint8_t> bytes = readFile(committedPath(f.file));
    BmpHeader h;
    ASSERT_TRUE(readBmpHeader(bytes, h)) << f.file;
    EXPECT_TRUE(h.signature);
    EXPECT_EQ(h.fileSize, bytes.size());
    EXPECT_EQ(h.infoSize, 40u);           // BITMAPINFOHEADER
    EXPECT_EQ(h.pixelOffset, 14u + 40u);  // no colour table in between
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitsPerPixel, 24);
    EXPECT_EQ(h.compression, 0u);  // BI_RGB
    EXPECT_EQ(h.coloursUsed, 0u);
    EXPECT_EQ(h.width, f.size.width);
    EXPECT_EQ(h.height, f.size.height);  // positive: bottom-up
    const size_t rowBytes = (static_cast<size_t>(f.size.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), h.pixelOffset + rowBytes * f.size.height);
}

TEST_P(BitmapFileTest, DecodesAtItsSize) {
    const BitmapEntry& f = GetParam();
    const Picture p = committed(f.file);
    EXPECT_EQ(p.width, f.size.width) << f.file;
    EXPECT_EQ(p.height, f.size.height) << f.file;
}

INSTANTIATE_TEST_SUITE_P(Committed, BitmapFileTest, ::testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
