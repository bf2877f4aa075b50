// The pixel rules the editor's drawing relies on, checked on the committed
// bitmaps: tracks that blend into the panel under every slider, handles
// whose only white is outside the ball, a switch whose upper image is the
// painted tabs, plain face under the controls, and labels inside their
// boxes.

#include "resources/generator/artwork_layout.h"
#include "tests/artwork/bitmap_table.h"
#include "tests/artwork/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

using namespace vantrel::artwork;
using namespace vantrel::artwork_test;

namespace {

struct Images {
    Picture background = committed(bitmapFile(kBackgroundBitmap));
    Picture horizontalTrack = committed(bitmapFile(kHorizontalTrackBitmap));
    Picture horizontalHandle = committed(bitmapFile(kHorizontalHandleBitmap));
    Picture verticalTrack = committed(bitmapFile(kVerticalTrackBitmap));
    Picture verticalHandle = committed(bitmapFile(kVerticalHandleBitmap));
    Picture tabSwitch = committed(bitmapFile(kTabSwitchBitmap));
};

const Images& images() {
    static const Images all;
    return all;
}

class PixelRules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(bg().width, kBackgroundSize.width);
        ASSERT_EQ(images().horizontalTrack.width, kHorizontalTrackSize.width);
        ASSERT_EQ(images().verticalTrack.height, kVerticalTrackSize.height);
        ASSERT_EQ(images().tabSwitch.height, kTabSwitchSize.height);
        ASSERT_EQ(images().horizontalHandle.height, kHorizontalHandleSize.height);
        ASSERT_EQ(images().verticalHandle.height, kVerticalHandleSize.height);
    }
    static const Picture& bg() { return images().background; }
};

// The panel face's tile, taken from an empty corner of the panel.
constexpr int kTileSampleX = 400, kTileSampleY = 296;

Pixel faceTile(int x, int y) {
    const Picture& bg = images().background;
    return bg.at(kTileSampleX + ((x % kTile) + kTile) % kTile, kTileSampleY + ((y % kTile) + kTile) % kTile);
}

bool inside(const Rect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// --- Tracks ---------------------------------------------------------------

TEST_F(PixelRules, HorizontalTrackEdgesEqualTheFaceUnderEverySlider) {
    const Picture& track = images().horizontalTrack;
    for (int n = 0; n < kHorizontalSliderCount; ++n) {
        const int top = el::kHorizontalSliderTop + el::kHorizontalSliderStep * n;
        for (int y = 0; y < track.height; ++y) {
            if (y >= kGrooveFirst && y <= kGrooveLast) continue;
            for (int x = 0; x < track.width; ++x)
                ASSERT_EQ(track.at(x, y), bg().at(el::kHorizontalSliderLeft + x, top + y))
                    << "slider " << n << " track pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(PixelRules, VerticalTrackEdgesEqualTheFaceUnderEverySlider) {
    const Picture& track = images().verticalTrack;
    for (int n = 0; n < kVerticalSliderCount; ++n) {
        const int left = el::kVerticalSliderLeft + el::kVerticalSliderStep * n;
        for (int y = 0; y < track.height; ++y)
            for (int x = 0; x < track.width; ++x) {
                if (x >= kGrooveFirst && x <= kGrooveLast) continue;
                ASSERT_EQ(track.at(x, y), bg().at(left + x, el::kVerticalSliderTop + y))
                    << "slider " << n << " track pixel (" << x << ", " << y << ")";
            }
    }
}

TEST_F(PixelRules, GroovesAreShadedDarkToLightAndCurveInAtTheEnds) {
    const Picture& h = images().horizontalTrack;
    const Picture& v = images().verticalTrack;
    const int midX = h.width / 2, midY = v.height / 2;
    EXPECT_EQ(h.at(midX, kGrooveFirst), greyPixel(82));
    EXPECT_EQ(h.at(midX, kGrooveLast), greyPixel(206));
    EXPECT_EQ(v.at(kGrooveFirst, midY), greyPixel(82));
    EXPECT_EQ(v.at(kGrooveLast, midY), greyPixel(198));
    // Each step across the groove is lighter than the one before.
    for (int i = kGrooveFirst; i < kGrooveLast; ++i) {
        EXPECT_LT(h.at(midX, i).g, h.at(midX, i + 1).g) << "row " << i;
        EXPECT_LT(v.at(i, midY).g, v.at(i + 1, midY).g) << "column " << i;
    }
    // The groove's corners at both ends are face, its middle is not.
    const int hMidRow = (kGrooveFirst + kGrooveLast) / 2;
    for (int x : {0, h.width - 1}) {
        EXPECT_EQ(h.at(x, kGrooveFirst),
                  bg().at(el::kHorizontalSliderLeft + x, el::kHorizontalSliderTop + kGrooveFirst));
        EXPECT_EQ(h.at(x, kGrooveLast), bg().at(el::kHorizontalSliderLeft + x, el::kHorizontalSliderTop + kGrooveLast));
        EXPECT_NE(h.at(x, hMidRow), bg().at(el::kHorizontalSliderLeft + x, el::kHorizontalSliderTop + hMidRow));
    }
    for (int y : {0, v.height - 1}) {
        EXPECT_EQ(v.at(kGrooveFirst, y), bg().at(el::kVerticalSliderLeft + kGrooveFirst, el::kVerticalSliderTop + y));
        EXPECT_EQ(v.at(kGrooveLast, y), bg().at(el::kVerticalSliderLeft + kGrooveLast, el::kVerticalSliderTop + y));
        EXPECT_NE(v.at(hMidRow, y), bg().at(el::kVerticalSliderLeft + hMidRow, el::kVerticalSliderTop + y));
    }
}

// --- Handles --------------------------------------------------------------

struct HandleCase {
    const char* name;
    Picture Images::*picture;
    Pixel glow;
    friend void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }
};

class HandleRules : public ::testing::TestWithParam<HandleCase> {
protected:
    const Picture& handle() const { return images().*(GetParam().picture); }
};

// Pixels reachable from (x0, y0) in 4 steps through pixels of the same
// whiteness.
std::set<std::pair<int, int>> region(const Picture& p, int x0, int y0, bool white) {
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo{{x0, y0}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= p.width || y >= p.height || (p.at(x, y) == kWhitePixel) != white ||
            !seen.insert({x, y}).second)
            continue;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return seen;
}

TEST_P(HandleRules, BallHasNoWhiteInsideAndWhiteAllAroundIt) {
    const Picture& p = handle();
    // White corners: the track shows there.
    for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
        EXPECT_EQ(p.at(x, y), kWhitePixel) << "corner " << x << ", " << y;
    // Every white pixel connects to the image border through white ones,
    // so none is a hole in the ball...
    std::set<std::pair<int, int>> outside;
    for (int x = 0; x < p.width; ++x)
        for (int y : {0, p.height - 1})
            if (p.at(x, y) == kWhitePixel) outside.merge(region(p, x, y, true));
    for (int y = 0; y < p.height; ++y)
        for (int x : {0, p.width - 1})
            if (p.at(x, y) == kWhitePixel) outside.merge(region(p, x, y, true));
    size_t white = 0, total = static_cast<size_t>(p.width) * p.height;
    for (const Pixel& px : p.pixels) white += px == kWhitePixel;
    EXPECT_EQ(outside.size(), white) << "white pixels enclosed by the ball";
    // ... and the ball with its shadow is one piece.
    const auto ball = region(p, p.width / 2, p.height / 2, false);
    EXPECT_EQ(ball.size(), total - white);
}

TEST_P(HandleRules, BallFillsItsSquare) {
    const Picture& p = handle();
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != kWhitePixel) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, p.width - 1);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, p.height - 1);
}

TEST_P(HandleRules, ShowsRimHighlightBodyAndGlowDownTheMiddle) {
    const Picture& p = handle();
    const int mid = p.width / 2;
    EXPECT_EQ(p.at(mid, 0), (Pixel{0, 0, 99})) << "navy rim on top";
    std::vector<Pixel> column;
    for (int y = 0; y < p.height; ++y) column.push_back(p.at(mid, y));
    const auto has = [&](Pixel c) { return std::find(column.begin(), column.end(), c) != column.end(); };
    EXPECT_TRUE(has(Pixel{165, 189, 222})) << "highlight";
    EXPECT_TRUE(has(Pixel{107, 156, 206})) << "body";
    EXPECT_TRUE(has(GetParam().glow)) << "glow";
    // The highlight sits in the upper quarter, the glow below the middle.
    const auto row = [&](Pixel c) {
        return static_cast<int>(std::find(column.begin(), column.end(), c) - column.begin());
    };
    EXPECT_LE(row(Pixel{165, 189, 222}), p.height / 4);
    EXPECT_GT(row(GetParam().glow), p.height / 2);
    // The shadow along the bottom is grey.
    const Pixel shadow = p.at(mid, p.height - 1);
    EXPECT_EQ(shadow.r, shadow.g);
    EXPECT_EQ(shadow.g, shadow.b);
    EXPECT_LT(shadow.r, 255);
}

INSTANTIATE_TEST_SUITE_P(Handles, HandleRules,
                         ::testing::Values(HandleCase{"horizontal", &Images::horizontalHandle, Pixel{222, 255, 255}},
                                           HandleCase{"vertical", &Images::verticalHandle, Pixel{214, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Tab switch -----------------------------------------------------------

TEST_F(PixelRules, SwitchUpperImageIsThePaintedTabs) {
    const Picture& s = images().tabSwitch;
    for (int y = 0; y < kTabImageHeight; ++y)
        for (int x = 0; x < s.width; ++x)
            ASSERT_EQ(s.at(x, y), bg().at(el::kTabSwitchLeft + x, el::kTabSwitchTop + y)) << x << ", " << y;
}

TEST_F(PixelRules, SwitchImagesShowTheTabsWithRolesExchanged) {
    const Picture& s = images().tabSwitch;
    const int last = kTabImageHeight - 1;
    // The front tab runs into the panel's band: light cyan in the last row;
    // the tab behind stands on the dark blue edge line.
    const Pixel frontBottom{214, 255, 255}, edge{16, 82, 173};
    const int productMid = (kProductTabFront.left + kProductTabFront.right) / 2;
    const int makerMid = (kMakerTabFront.left + kMakerTabFront.right) / 2;
    EXPECT_EQ(s.at(productMid, last), frontBottom);
    EXPECT_EQ(s.at(makerMid, last), edge);
    EXPECT_EQ(s.at(productMid, kTabImageHeight + last), edge);
    EXPECT_EQ(s.at(makerMid, kTabImageHeight + last), frontBottom);
    // The front tab's blue outline on top; the rows above it are surface,
    // the same in both images.
    const Pixel outline{0, 41, 140};
    EXPECT_EQ(s.at(productMid, 2), outline);
    EXPECT_EQ(s.at(makerMid, kTabImageHeight + 2), outline);
    // and they continue the surface around the switch without a seam.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < s.width; ++x) {
            EXPECT_EQ(s.at(x, y), s.at(x, kTabImageHeight + y));
            EXPECT_EQ(s.at(x, y), bg().at(el::kTabSwitchLeft + x, el::kTabSwitchTop + y - kTile));
        }
}

// Dark pixels (every channel below 90) in rows 0..23 of a switch image: the
// names' ink, nothing else (outlines and gradients are lighter).
TEST_F(PixelRules, TabNamesLieInTheirBoxesInBothImages) {
    const Picture& s = images().tabSwitch;
    for (int image = 0; image < 2; ++image) {
        Rect found[2] = {{s.width, 99, -1, -1}, {s.width, 99, -1, -1}};
        for (int y = 0; y < kTabImageHeight - 1; ++y)
            for (int x = 0; x < s.width; ++x) {
                const Pixel p = s.at(x, image * kTabImageHeight + y);
                if (std::max({p.r, p.g, p.b}) >= 90) continue;
                const bool product = inside(kProductName.ink, x, y), maker = inside(kMakerName.ink, x, y);
                ASSERT_TRUE(product || maker) << "ink at " << x << ", " << y << " of image " << image;
                Rect& r = found[product ? 0 : 1];
                r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
            }
        for (int n = 0; n < 2; ++n) {
            const Rect& want = n == 0 ? kProductName.ink : kMakerName.ink;
            // Strong ink spans the name's box except for soft edges.
            EXPECT_LE(found[n].left, want.left + 1) << image << "/" << n;
            EXPECT_GE(found[n].right, want.right - 1) << image << "/" << n;
            EXPECT_LE(found[n].top, want.top + 1) << image << "/" << n;
            EXPECT_EQ(found[n].bottom, want.bottom) << "baseline, image " << image << "/" << n;
        }
    }
}

// --- Background -----------------------------------------------------------

TEST_F(PixelRules, FaceTileIsLightPinstripesWithAWhiteRowEveryFourRows) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const Pixel p = faceTile(x, y);
            EXPECT_TRUE(p.r == p.g && p.g == p.b) << x << ", " << y;
            EXPECT_TRUE(p.r == 231 || p.r == 239 || p.r == 247 || p.r == 255) << int(p.r);
        }
    int whiteRows = 0;
    for (int y = 0; y < kTile; ++y) {
        bool white = true;
        for (int x = 0; x < kTile; ++x) white = white && faceTile(x, y) == kWhitePixel;
        if (white) {
            ++whiteRows;
            for (int x = 0; x < kTile; ++x) EXPECT_EQ(faceTile(x, y + 4), kWhitePixel) << "row " << y + 4;
        }
    }
    EXPECT_EQ(whiteRows, 2);
}

// Apart from the three labels the face is the plain tile everywhere, in
// particular under the sliders and the three text fields.
TEST_F(PixelRules, FaceIsPlainTileOutsideTheLabels) {
    for (int y = kPanelFaceTop; y <= kPanelBottom; ++y)
        for (int x = kPanelLeft; x <= kPanelRight; ++x) {
            bool label = false;
            for (const TextPlacement& l : kLabels) label = label || inside(l.ink, x, y);
            if (!label) {
                ASSERT_EQ(bg().at(x, y), faceTile(x, y)) << x << ", " << y;
            }
        }
}

TEST_F(PixelRules, TextFieldGroundsArePlainFace) {
    for (int n = 0; n < kHorizontalSliderCount; ++n) {
        const Rect r = textFieldRect(n);
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                ASSERT_EQ(bg().at(x, y), faceTile(x, y)) << "field " << n << " at " << x << ", " << y;
    }
}

TEST_F(PixelRules, LabelInkFillsItsBoxExactly) {
    for (const TextPlacement& l : kLabels) {
        // Search the whole row band of the label, left of the sliders.
        Rect found{kBackgroundSize.width, kBackgroundSize.height, -1, -1};
        for (int y = l.baseline - 20; y <= l.baseline + 10; ++y)
            for (int x = kPanelLeft; x < el::kHorizontalSliderLeft; ++x) {
                const Pixel p = bg().at(x, y), face = faceTile(x, y);
                if (p == face) continue;
                EXPECT_TRUE(p.r == p.g && p.g == p.b && p.r < face.r) << "ink is black on the face";
                found = Rect{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x),
                             std::max(found.bottom, y)};
            }
        EXPECT_EQ(found.left, l.ink.left) << l.text;
        EXPECT_EQ(found.right, l.ink.right) << l.text;
        EXPECT_EQ(found.top, l.ink.top) << l.text;
        EXPECT_EQ(found.bottom, l.ink.bottom) << l.text;
    }
}

TEST_F(PixelRules, LabelLowerCaseIsSevenRowsOnTheBaseline) {
    // Most ink lies in the seven rows of the lower-case letters, ending on
    // the baseline; above and below only ascenders and descenders reach.
    for (const TextPlacement& l : kLabels) {
        int rowsWithInk[40] = {};
        for (int y = l.baseline - 12; y <= l.baseline + 4; ++y)
            for (int x = l.ink.left; x <= l.ink.right; ++x)
                rowsWithInk[y - (l.baseline - 12)] += bg().at(x, y) != faceTile(x, y);
        const int wide = *std::max_element(std::begin(rowsWithInk), std::end(rowsWithInk)) / 4;
        int first = -1, last = -1;
        for (int i = 0; i < 17; ++i)
            if (rowsWithInk[i] >= wide) {
                if (first < 0) first = i;
                last = i;
            }
        EXPECT_EQ(last + l.baseline - 12, l.baseline) << l.text;
        EXPECT_EQ(last - first + 1, kLabelXHeight) << l.text;
    }
}

TEST_F(PixelRules, PanelTopEdgeRows) {
    const struct {
        int y;
        Pixel colour;
    } rows[] = {{kPanelTop, {16, 90, 181}},          {kPanelBandTop, {181, 206, 239}}, {38, {123, 173, 239}},
                {kPanelBandBottom, {189, 239, 255}}, {kPanelDarkLine, greyPixel(99)},  {kPanelMidLine, greyPixel(181)}};
    for (const auto& row : rows)
        for (int x = kPanelLeft; x <= kPanelRight; ++x) {
            if (row.y == kPanelTop && x >= el::kTabSwitchLeft && x < el::kTabSwitchLeft + kTabSwitchSize.width)
                continue;  // the tabs stand there
            ASSERT_EQ(bg().at(x, row.y), row.colour) << x << ", " << row.y;
        }
}

TEST_F(PixelRules, ShadowIsDarkestNextToThePanelAndFadesOut) {
    const int midY = (kPanelTop + kPanelBottom) / 2, midX = (kPanelLeft + kPanelRight) / 2;
    EXPECT_EQ(bg().at(kPanelLeft - 1, midY), greyPixel(165));
    EXPECT_EQ(bg().at(kPanelRight + 1, midY), greyPixel(156));
    EXPECT_EQ(bg().at(midX, kPanelBottom + 1), greyPixel(140));
    // Beyond the shadow, the surface repeats as it does far from the panel.
    const auto surface = [&](int x, int y) { return bg().at(((x % kTile) + kTile) % kTile, y); };
    EXPECT_EQ(bg().at(kPanelLeft - kShadowLeftWidth - 1, midY), surface(kPanelLeft - kShadowLeftWidth - 1, midY));
    EXPECT_EQ(bg().at(kPanelRight + kShadowRightWidth + 1, midY), surface(kPanelRight + kShadowRightWidth + 1, midY));
    for (int x = kPanelLeft - kShadowLeftWidth; x < kPanelLeft; ++x)
        EXPECT_LT(bg().at(x, midY).r, surface(x, midY).r) << x;
    for (int x = kPanelRight + 1; x <= kPanelRight + kShadowRightWidth; ++x)
        EXPECT_LT(bg().at(x, midY).r, surface(x, midY).r) << x;
    // Lighter with every step away from the panel, relative to the stripes.
    for (int d = 1; d < kShadowBottomWidth; ++d) {
        const int y = kPanelBottom + d;
        const int darkNow = surface(midX, y).r - bg().at(midX, y).r;
        const int darkNext = surface(midX, y + 1).r - bg().at(midX, y + 1).r;
        EXPECT_GT(darkNow, darkNext) << y;
    }
    const int below = kPanelBottom + kShadowBottomWidth + 1;
    for (int x = 0; x < kBackgroundSize.width; ++x)
        EXPECT_EQ(bg().at(x, below), bg().at(x % kTile, below + kTile)) << x;
}

TEST_F(PixelRules, OuterSurfaceIsPinstripedEveryFourRows) {
    // Rows above the tabs: stripes of 231, 239, 255, 239 with a few pixels
    // one step darker, repeating every 8 pixels.
    const uint8_t stripes[4] = {231, 239, 255, 239};
    for (int y = 0; y < el::kTabSwitchTop; ++y) {
        int plain = 0;
        for (int x = 0; x < kBackgroundSize.width; ++x) {
            const Pixel p = bg().at(x, y);
            ASSERT_EQ(p, bg().at(x % kTile, y % kTile)) << x << ", " << y;
            ASSERT_TRUE(p.r == p.g && p.g == p.b);
            ASSERT_LE(p.r, stripes[y % 4]);
            plain += p.r == stripes[y % 4];
        }
        EXPECT_GE(plain, kBackgroundSize.width * 7 / 8) << "row " << y;
    }
}

}  // namespace
