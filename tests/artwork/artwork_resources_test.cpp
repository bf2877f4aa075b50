// The editor's bitmaps as resources of the shipped DLL (VANTREL_DLL): found
// by ID in US English, at their sizes in 24 bits, equal pixel for pixel to
// the committed files, and no other resources.

#include "tests/artwork/bitmap_table.h"
#include "tests/artwork/picture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using namespace vantrel::artwork_test;

namespace {

HMODULE plugin() {
    static HMODULE module = [] {
        const char* path = std::getenv("VANTREL_DLL");
        return path ? LoadLibraryA(path) : nullptr;
    }();
    return module;
}

class ArtworkResource : public ::testing::TestWithParam<BitmapEntry> {
protected:
    void SetUp() override { ASSERT_NE(plugin(), nullptr) << "VANTREL_DLL not loadable"; }
};

BOOL CALLBACK collectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
    reinterpret_cast<std::set<WORD>*>(out)->insert(language);
    return TRUE;
}

TEST_P(ArtworkResource, IsABitmapInUsEnglishOnly) {
    const BitmapEntry& b = GetParam();
    std::set<WORD> languages;
    EnumResourceLanguagesA(plugin(), reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(b.id), collectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    // 1033: MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US).
    EXPECT_EQ(languages, (std::set<WORD>{1033}));
}

TEST_P(ArtworkResource, LoadsAtItsSizeIn24BitsAndEqualsTheCommittedFile) {
    const BitmapEntry& b = GetParam();
    const int width = b.size.width, height = b.size.height;
    HANDLE image = LoadImageA(plugin(), MAKEINTRESOURCEA(b.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr) << b.file;
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(image, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, width);
    EXPECT_EQ(dib.dsBm.bmHeight, height);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(dib.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));

    const Picture expected = loadPicture(committedPath(b.file));
    ASSERT_EQ(expected.width, width) << "committed file " << committedPath(b.file);
    ASSERT_EQ(expected.height, height);
    const auto* bits = static_cast<const unsigned char*>(dib.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * dib.dsBm.bmWidthBytes;
        for (int x = 0; x < width; ++x) {
            const Pixel got{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
            differing += got != expected.at(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << b.file;
    DeleteObject(image);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, ArtworkResource, ::testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::to_string(info.param.id); });

BOOL CALLBACK collectType(HMODULE, LPSTR type, LONG_PTR out) {
    reinterpret_cast<std::set<ULONG_PTR>*>(out)->insert(reinterpret_cast<ULONG_PTR>(type));
    return TRUE;
}

BOOL CALLBACK collectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
    reinterpret_cast<std::set<ULONG_PTR>*>(out)->insert(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

TEST(ArtworkResources, AreTheOnlyResources) {
    ASSERT_NE(plugin(), nullptr);
    std::set<ULONG_PTR> types, names;
    EnumResourceTypesA(plugin(), collectType, reinterpret_cast<LONG_PTR>(&types));
    EXPECT_EQ(types, (std::set<ULONG_PTR>{reinterpret_cast<ULONG_PTR>(RT_BITMAP)}));
    EnumResourceNamesA(plugin(), reinterpret_cast<LPCSTR>(RT_BITMAP), collectName, reinterpret_cast<LONG_PTR>(&names));
    std::set<ULONG_PTR> ids;
    for (const BitmapEntry& b : kBitmaps) ids.insert(static_cast<ULONG_PTR>(b.id));
    EXPECT_EQ(names, ids);
}

}  // namespace
