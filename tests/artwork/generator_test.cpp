// The drawing program: two runs give the same bytes, and those are the
// committed bitmaps, at 1x and at the other scales; at factor 2 it draws the
// same geometry at twice the resolution, not the 1x pixels enlarged.

#include "tests/artwork/bitmap_table.h"
#include "tests/artwork/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdlib.h>
#include <string>

#ifndef VANTREL_ARTWORK_TOOL
#error "VANTREL_ARTWORK_TOOL must name the drawing program"
#endif

using namespace vantrel::artwork_test;

namespace {

std::string makeTempDir() {
    std::string pattern = ::testing::TempDir() + "vantrel-artwork-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

int runGenerator(const std::string& args) {
    return std::system(("'" VANTREL_ARTWORK_TOOL "' " + args + " >/dev/null").c_str());
}

TEST(ArtworkGenerator, TwoRunsGiveTheCommittedBytes) {
    const std::string first = makeTempDir(), second = makeTempDir();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_EQ(runGenerator("'" + first + "' --preview '" + first + "/preview.png'"), 0);
    ASSERT_EQ(runGenerator("'" + second + "'"), 0);
    for (const BitmapEntry& bitmap : kBitmaps) {
        const std::string file = bitmap.file;
        const std::vector<uint8_t> a = readFile(first + "/" + file), b = readFile(second + "/" + file);
        ASSERT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs between runs";
        EXPECT_TRUE(a == readFile(committedPath(file))) << file << " differs from the committed file";
    }
    EXPECT_FALSE(readFile(first + "/preview.png").empty());
}

// Pixels of the picture that differ from the 1x picture with each pixel
// made a 2 x 2 block.
int differencesFromDoubled(const Picture& twice, const Picture& once) {
    int n = 0;
    for (int y = 0; y < twice.height; ++y)
        for (int x = 0; x < twice.width; ++x) n += twice.at(x, y) != once.at(x / 2, y / 2);
    return n;
}

// The file of a bitmap at a scale, as the editor embeds it.
std::string scaledFile(const BitmapEntry& bitmap, int factor) {
    std::string file = bitmap.file;
    return file.replace(file.size() - 4, 4, "@" + std::to_string(factor) + "x.png");
}

TEST(ArtworkGenerator, OtherScalesAreTheCommittedFiles) {
    const std::string dir = makeTempDir();
    for (int factor : {2, 3}) {
        ASSERT_EQ(runGenerator("'" + dir + "' --png --factor " + std::to_string(factor)), 0);
        for (const BitmapEntry& bitmap : kBitmaps) {
            const std::string file = scaledFile(bitmap, factor);
            const std::vector<uint8_t> drawn = readFile(dir + "/" + file);
            ASSERT_FALSE(drawn.empty()) << file;
            EXPECT_TRUE(drawn == readFile(committedPath("scaled/" + file)))
                << file << " differs from the committed file";
        }
    }
}

TEST(ArtworkGenerator, FactorTwoIsDrawnAtTwiceTheResolution) {
    const auto twiceOf = [](const char* file) {
        for (const BitmapEntry& bitmap : kBitmaps)
            if (std::string(bitmap.file) == file) return committed("scaled/" + scaledFile(bitmap, 2));
        return Picture();
    };
    for (const BitmapEntry& bitmap : kBitmaps) {
        const Picture twice = twiceOf(bitmap.file), once = committed(bitmap.file);
        ASSERT_EQ(twice.width, 2 * bitmap.size.width) << bitmap.file;
        ASSERT_EQ(twice.height, 2 * bitmap.size.height) << bitmap.file;
        // Round shapes, gradients and text are redrawn: a share of the
        // pixels differs from the blocky enlargement (tracks and background
        // are mostly flat texture, which stays as it was).
        EXPECT_GT(differencesFromDoubled(twice, once), twice.width * twice.height / 100) << bitmap.file;
    }
    // Straight edges fall on the doubled geometry: the panel's top line on
    // rows 70 and 71, its left edge at column 40; the front tab's outline
    // starts at column 4 of the switch, its top at row 4.
    namespace a = vantrel::artwork;
    const Picture background = twiceOf("128_background.bmp");
    const Picture once = committed("128_background.bmp");
    const int midX = a::kPanelLeft + a::kPanelRight;  // the panel's middle column at 2x
    EXPECT_EQ(background.at(midX, 2 * a::kPanelTop), once.at(midX / 2, a::kPanelTop));
    EXPECT_EQ(background.at(midX, 2 * a::kPanelTop + 1), once.at(midX / 2, a::kPanelTop));
    EXPECT_NE(background.at(midX, 2 * a::kPanelTop - 1), once.at(midX / 2, a::kPanelTop));
    const int midY = a::kPanelTop + a::kPanelBottom;
    EXPECT_NE(background.at(2 * a::kPanelLeft - 1, midY), background.at(2 * a::kPanelLeft, midY));
    const Picture tabs = twiceOf("133_tab_switch.bmp");
    const int tabMiddle = a::kProductTabFront.left + a::kProductTabFront.right;
    EXPECT_EQ(tabs.at(tabMiddle, 2 * 2), tabs.at(tabMiddle, 2 * 2 + 1));  // two rows of outline
    EXPECT_NE(tabs.at(tabMiddle, 2 * 2 - 1), tabs.at(tabMiddle, 2 * 2));
    EXPECT_NE(tabs.at(2 * a::kProductTabFront.left - 1, 30), tabs.at(2 * a::kProductTabFront.left, 30));
}

TEST(ArtworkGenerator, RejectsBadArgumentsAndUnwritableFolders) {
    const std::string dir = makeTempDir();
    EXPECT_NE(runGenerator("2>/dev/null"), 0);                           // no folder
    EXPECT_NE(runGenerator("'" + dir + "' --scale 0 2>/dev/null"), 0);   // bad scale
    EXPECT_NE(runGenerator("'" + dir + "' --factor 0 2>/dev/null"), 0);  // bad factor
    EXPECT_NE(runGenerator("'" + dir + "' --factor 2x 2>/dev/null"), 0);
    EXPECT_NE(runGenerator("'" + dir + "/missing/sub' 2>/dev/null"), 0);  // cannot write
    EXPECT_NE(runGenerator("'" + dir + "' --font '" + dir + "/none.ttf' 2>/dev/null"), 0);
}

}  // namespace
