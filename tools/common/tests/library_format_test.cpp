#include "tools/common/library_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tools/common/plugin_library.h"

using vantrel::common::LibraryFormat;
using vantrel::common::libraryFormatOf;

namespace {

// A DOS stub that points at a PE header at `offset` for `machine`.
std::vector<unsigned char> peHead(uint32_t offset, uint16_t machine) {
    std::vector<unsigned char> head(offset + 24, 0);
    head[0] = 'M';
    head[1] = 'Z';
    for (int i = 0; i < 4; ++i) head[0x3C + i] = static_cast<unsigned char>(offset >> (8 * i));
    head[offset] = 'P';
    head[offset + 1] = 'E';
    head[offset + 4] = static_cast<unsigned char>(machine);
    head[offset + 5] = static_cast<unsigned char>(machine >> 8);
    return head;
}

std::vector<unsigned char> elfHead(unsigned char elfClass) {
    std::vector<unsigned char> head = {0x7F, 'E', 'L', 'F', elfClass, 1, 1, 0};
    head.resize(64, 0);
    return head;
}

struct FormatCase {
    const char* what;
    std::vector<unsigned char> head;
    LibraryFormat expected;
};

TEST(LibraryFormat, ReadsTheWidthFromTheHeader) {
    std::vector<unsigned char> truncatedPe = peHead(0x80, 0x8664);
    truncatedPe.resize(0x82);
    std::vector<unsigned char> farPe = peHead(0x80, 0x014C);
    farPe.resize(0x70);
    std::vector<unsigned char> badSignature = peHead(0x80, 0x014C);
    badSignature[0x81] = 'X';
    const FormatCase cases[] = {
        {"PE i386", peHead(0x80, 0x014C), LibraryFormat::Windows32},
        {"PE x86-64", peHead(0x100, 0x8664), LibraryFormat::Windows64},
        {"PE ARM64", peHead(0x80, 0xAA64), LibraryFormat::WindowsOther},
        {"ELF 32", elfHead(1), LibraryFormat::Linux32},
        {"ELF 64", elfHead(2), LibraryFormat::Linux64},
        {"ELF of no class", elfHead(0), LibraryFormat::NotALibrary},
        {"PE header cut off", truncatedPe, LibraryFormat::NotALibrary},
        {"PE offset beyond the file", farPe, LibraryFormat::NotALibrary},
        {"bad PE signature", badSignature, LibraryFormat::NotALibrary},
        {"text", {'#', ' ', 'V', 'a', 'n', 't', 'r', 'e', 'l', '\n'}, LibraryFormat::NotALibrary},
        {"empty", {}, LibraryFormat::NotALibrary},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(libraryFormatOf(c.head.data(), c.head.size()), c.expected) << c.what;
    }
}

TEST(PluginLibrary, NamesTheFileAsGivenAndSaysWhatIsWrong) {
    const std::string text = testing::TempDir() + "vantrel-not-a-library.txt";
    FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("# not a library\n", file);
    std::fclose(file);

    vantrel::common::PluginLibrary library;
    EXPECT_FALSE(library.load(text, "notes.txt"));
    EXPECT_EQ(library.error(), "notes.txt is not a plug-in library");
    EXPECT_FALSE(library.load(text + ".missing", "gone.so"));
    EXPECT_EQ(library.error().find("cannot read gone.so"), 0u) << library.error();
    EXPECT_EQ(library.entry(), nullptr);
    std::remove(text.c_str());
}

TEST(PluginLibrary, RefusesALibraryOfTheOtherKindByName) {
    // A 64-bit Windows header as a file: a Linux program cannot load it.
    const std::string path = testing::TempDir() + "vantrel-win64.dll";
    const std::vector<unsigned char> head = peHead(0x80, 0x8664);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(head.data(), 1, head.size(), file);
    std::fclose(file);

    vantrel::common::PluginLibrary library;
    EXPECT_FALSE(library.load(path, "fx.dll"));
    EXPECT_EQ(library.error().find("fx.dll is a 64-bit Windows library; this program loads"), 0u) << library.error();
    std::remove(path.c_str());
}

TEST(PluginLibrary, FindsTheEntryAndKeepsALoadedLibraryWhenAnotherFails) {
    vantrel::common::PluginLibrary library;
    ASSERT_TRUE(library.load(LOADER_FIXTURE_ENTRY)) << library.error();
    ASSERT_NE(library.entry(), nullptr);
    EXPECT_EQ(library.entry()(nullptr), nullptr);

    EXPECT_FALSE(library.load(LOADER_FIXTURE_NO_ENTRY, "other.so"));
    EXPECT_EQ(library.error(),
              "other.so is a library but not a VST 2 plug-in (it exports neither VSTPluginMain nor main)");
    EXPECT_NE(library.entry(), nullptr);
}

}  // namespace
