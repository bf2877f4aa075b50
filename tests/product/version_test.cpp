#include "product/version.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using vantrel::product::lv2Version;
using vantrel::product::Version;
using vantrel::product::vst2VendorVersion;

std::string textOf(Version v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

// The product's version is the project's (as CMake hands it to the tests).
TEST(Version, IsTheProjectVersion) {
    EXPECT_EQ(textOf(vantrel::product::kVersion), VANTREL_PROJECT_VERSION);
    EXPECT_STREQ(vantrel::product::kVersionText, VANTREL_PROJECT_VERSION);
}

// Releases in their order, patches and minors across the digit boundaries.
constexpr Version kReleases[] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 9},  {1, 0, 10}, {1, 0, 11}, {1, 0, 99},
                                 {1, 1, 0}, {1, 9, 0}, {1, 9, 99}, {2, 0, 0},  {2, 0, 1},  {10, 3, 4}};

// Each format sees every release after the one before it.
TEST(Version, EveryFormatKeepsTheReleasesInOrder) {
    for (std::size_t i = 1; i < std::size(kReleases); ++i) {
        const Version before = kReleases[i - 1], after = kReleases[i];
        EXPECT_LT(vst2VendorVersion(before), vst2VendorVersion(after)) << textOf(before) << " < " << textOf(after);
        const auto lv2Before = lv2Version(before), lv2After = lv2Version(after);
        EXPECT_LT(std::tie(lv2Before.minor, lv2Before.micro), std::tie(lv2After.minor, lv2After.micro))
            << textOf(before) << " < " << textOf(after);
    }
}

// LV2 hosts read an odd number as a development build and a minor of 0 as
// an experimental plug-in: no release may look like either.
TEST(Version, Lv2SeesEveryReleaseAsAStableOne) {
    for (const Version v : kReleases) {
        ASSERT_TRUE(vantrel::product::hasLv2Version(v)) << textOf(v);
        const auto lv2 = lv2Version(v);
        EXPECT_GT(lv2.minor, 0) << textOf(v);
        EXPECT_EQ(lv2.minor % 2, 0) << textOf(v);
        EXPECT_EQ(lv2.micro % 2, 0) << textOf(v);
    }
}

TEST(Version, TheVendorVersionReadsAsTheVersion) {
    EXPECT_EQ(vst2VendorVersion({1, 0, 10}), 1010);
    EXPECT_EQ(vst2VendorVersion({2, 3, 4}), 2304);
}

TEST(Version, RefusesVersionsAFormatCannotOrder) {
    EXPECT_FALSE(vantrel::product::hasVst2VendorVersion({1, 10, 0}));
    EXPECT_FALSE(vantrel::product::hasVst2VendorVersion({1, 0, 100}));
    EXPECT_FALSE(vantrel::product::hasLv2Version({0, 9, 0}));
    EXPECT_FALSE(vantrel::product::hasLv2Version({1, 1000, 0}));
}

}  // namespace
