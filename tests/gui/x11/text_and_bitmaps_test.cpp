// The X11 backend's artwork and text without a display: the bitmaps are the
// bytes it is handed, decoded as the committed files are, and the embedded
// face lays text out with Arial's metrics where the Windows editor puts it.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/backend.h"
#include "platform/gui/bmp_decoder.h"
#include "platform/gui/x11/text_rendering.h"
#include "resources/bitmap_ids.h"

namespace {

struct CommittedBitmap {
    long id;
    const char* file;
    int width;  // the editor's layout rests on these; 0: not checked here
    int height;
};
constexpr CommittedBitmap kBitmaps[] = {
    {kBackgroundBitmap, "128_background.bmp", 483, 354},
    {kHorizontalTrackBitmap, "129_horizontal_track.bmp", 199, 17},
    {kHorizontalHandleBitmap, "130_horizontal_handle.bmp", 17, 17},
    {kVerticalTrackBitmap, "131_vertical_track.bmp", 0, 0},
    {kVerticalHandleBitmap, "132_vertical_handle.bmp", 0, 0},
    {kTabSwitchBitmap, "133_tab_switch.bmp", 0, 0},
};

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(X11Bitmaps, EveryCommittedFileLoadsFromTheBytesHandedOver) {
    for (const CommittedBitmap& b : kBitmaps) {
        const std::vector<unsigned char> bytes = fileBytes(std::string(VANTREL_BITMAP_DIR) + "/" + b.file);
        int fileWidth = 0, fileHeight = 0;
        std::vector<uint32_t> filePixels;
        ASSERT_TRUE(gui::decodeBmp(bytes.data(), bytes.size(), fileWidth, fileHeight, filePixels)) << b.file;
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(gui::loadBitmapResource({b.id, b.file, bytes.data(), bytes.size()}, width, height, pixels)) << b.id;
        EXPECT_EQ(width, fileWidth);
        EXPECT_EQ(height, fileHeight);
        EXPECT_TRUE(pixels == filePixels) << b.id;
        if (b.width) {
            EXPECT_EQ(width, b.width) << b.id;
            EXPECT_EQ(height, b.height) << b.id;
        }
    }
    // The handles' corners are the transparent white.
    int width = 0, height = 0;
    std::vector<uint32_t> handle;
    const std::vector<unsigned char> bytes = fileBytes(std::string(VANTREL_BITMAP_DIR) + "/" + kBitmaps[2].file);
    ASSERT_TRUE(
        gui::loadBitmapResource({kHorizontalHandleBitmap, nullptr, bytes.data(), bytes.size()}, width, height, handle));
    EXPECT_EQ(handle[0] & 0xFFFFFFu, kTransparentCColor.packed());
}

TEST(X11Bitmaps, BrokenFilesDecodeToNothing) {
    const std::vector<unsigned char> bytes = fileBytes(std::string(VANTREL_BITMAP_DIR) + "/" + kBitmaps[0].file);
    ASSERT_GT(bytes.size(), 54u);
    std::vector<unsigned char> wrongMagic = bytes;
    wrongMagic[0] = 'X';
    const struct {
        const unsigned char* data;
        std::size_t size;
    } cases[] = {{nullptr, 0}, {bytes.data(), 0}, {bytes.data(), 20}, {wrongMagic.data(), wrongMagic.size()}};
    for (const auto& c : cases) {
        int width = 7, height = 9;
        std::vector<uint32_t> pixels(3, 1u);
        EXPECT_FALSE(gui::decodeBmp(c.data, c.size, width, height, pixels)) << c.size;
        EXPECT_EQ(width, 7);
        EXPECT_EQ(pixels.size(), 3u);
    }
}

// The backend names no bitmap: an ID, known or not, without bytes is none.
TEST(X11Bitmaps, IdsWithoutBytesLoadNothingAndLeaveTheOutputs) {
    for (long id : {0L, 127L, 128L, 134L, 4242L, -128L}) {
        int width = 7, height = 9;
        std::vector<uint32_t> pixels(3, 1u);
        EXPECT_FALSE(gui::loadBitmapResource({id, "128_background.bmp", nullptr, 0}, width, height, pixels)) << id;
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 9);
        EXPECT_EQ(pixels.size(), 3u);
    }
}

// A white canvas and the bounding box of everything drawn on it.
struct Canvas {
    static constexpr CCoord kWidth = 200;
    static constexpr CCoord kHeight = 40;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, kWhiteCColor.packed());
    CDrawContext context{pixels.data(), kWidth, kHeight};

    CRect ink() const {
        CRect box;
        for (CCoord y = 0; y < kHeight; ++y)
            for (CCoord x = 0; x < kWidth; ++x)
                if (pixels[y * kWidth + x] != kWhiteCColor.packed()) box = box.united(CRect(x, y, x + 1, y + 1));
        return box;
    }
    int darkPixels() const {
        int n = 0;
        for (uint32_t p : pixels) n += CColor::fromPacked(p).red < 100;
        return n;
    }
};

TEST(X11Text, AdvancesAreArialsInWholePixels) {
    // Arial at a 12-pixel cell: a, u, o 6 pixels, t 3, digits 6, space 3.
    EXPECT_EQ(gui::textWidth("auto", 4, kNormalFont), 21);
    EXPECT_EQ(gui::textWidth("120", 3, kNormalFont), 18);
    EXPECT_EQ(gui::textWidth("1 2", 3, kNormalFont), 15);
    EXPECT_EQ(gui::textWidth("auto", 2, kNormalFont), 12);
    // Bold: one pixel more per character.
    EXPECT_EQ(gui::textWidth("auto", 4, kSystemFont), 25);
    EXPECT_EQ(gui::textCellHeight(kNormalFont), 12);
}

TEST(X11Text, AlignmentPlacesTheLineInTheArea) {
    const CRect area(20, 10, 120, 22);  // a field 12 pixels high, as the editor's
    const int width = gui::textWidth("120", 3, kNormalFont);
    struct Placement {
        CHoriTxtAlign align;
        int penLeft;
    };
    for (const Placement& p :
         {Placement{kLeftText, area.left + 1}, Placement{kCenterText, area.left + (area.width() - width) / 2},
          Placement{kRightText, area.right - 1 - width}}) {
        Canvas canvas;
        gui::drawText(canvas.context, "120", area, kNormalFont, kBlackCColor, p.align);
        const CRect ink = canvas.ink();
        ASSERT_FALSE(ink.isEmpty()) << p.align;
        // Glyphs sit within a pixel or two of their pen positions.
        EXPECT_GE(ink.left, p.penLeft) << p.align;
        EXPECT_LE(ink.left, p.penLeft + 2) << p.align;
        EXPECT_LE(ink.right, p.penLeft + width) << p.align;
        EXPECT_GE(ink.right, p.penLeft + width - 2) << p.align;
        // Digits fill the cell from the cap height down to the baseline
        // (ten rows down, the ascent; anti-aliasing may reach one row below).
        EXPECT_GE(ink.top, area.top + 1);
        EXPECT_LE(ink.bottom, area.top + 11);
        EXPECT_GE(ink.bottom - ink.top, 8);
        EXPECT_GT(canvas.darkPixels(), 15);
    }
}

TEST(X11Text, DrawingStaysInsideTheAreaAndTheBuffer) {
    const CRect areas[] = {CRect(30, 10, 60, 22), CRect(-20, -5, 15, 7), CRect(180, 25, 260, 45)};
    for (const CRect& area : areas) {
        Canvas canvas;
        gui::drawText(canvas.context, "a rather long line of text", area, kNormalFont, kBlackCColor, kLeftText);
        const CRect ink = canvas.ink();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(ink.intersected(area), ink);
    }
}

TEST(X11Text, EmptyNullAndLatin1Texts) {
    const CRect area(10, 10, 100, 22);
    Canvas canvas;
    gui::drawText(canvas.context, nullptr, area, kNormalFont, kBlackCColor, kLeftText);
    gui::drawText(canvas.context, "", area, kNormalFont, kBlackCColor, kLeftText);
    gui::drawText(canvas.context, "x", CRect(), kNormalFont, kBlackCColor, kLeftText);
    EXPECT_TRUE(canvas.ink().isEmpty());
    gui::drawText(canvas.context, "\xE9", area, kNormalFont, kBlackCColor, kLeftText);  // e acute
    EXPECT_FALSE(canvas.ink().isEmpty());
}

}  // namespace
