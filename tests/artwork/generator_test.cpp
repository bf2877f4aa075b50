// The drawing program: two runs give the same bytes, and those are the
// committed bitmaps.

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

TEST(ArtworkGenerator, RejectsBadArgumentsAndUnwritableFolders) {
    const std::string dir = makeTempDir();
    EXPECT_NE(runGenerator("2>/dev/null"), 0);                            // no folder
    EXPECT_NE(runGenerator("'" + dir + "' --scale 0 2>/dev/null"), 0);    // bad scale
    EXPECT_NE(runGenerator("'" + dir + "/missing/sub' 2>/dev/null"), 0);  // cannot write
    EXPECT_NE(runGenerator("'" + dir + "' --font '" + dir + "/none.ttf' 2>/dev/null"), 0);
}

}  // namespace
