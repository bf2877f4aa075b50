// Sizes and places of the editor artwork: the six images, the panel drawn
// on the background, its shadow, and the labels and tab names with the ink
// boxes they fill. Control places come from the editor's layout.
#pragma once

#include "editor/layout.h"
#include "product/identity.h"

namespace vantrel::artwork {

namespace el = vantrel::editor_layout;

struct Size {
    int width, height;
};

constexpr Size kBackgroundSize{483, 354};
constexpr Size kHorizontalTrackSize{199, 17};
constexpr Size kHorizontalHandleSize{17, 17};
constexpr Size kVerticalTrackSize{17, 112};
constexpr Size kVerticalHandleSize{17, 16};
constexpr Size kTabSwitchSize{168, 50};
constexpr int kTabImageHeight = kTabSwitchSize.height / 2;

constexpr int kHorizontalSliderCount = 3;
constexpr int kVerticalSliderCount = 5;

// Textures repeat on this square tile, anchored at the window's origin.
constexpr int kTile = 8;

// The raised panel (inclusive ranges) and its top edge, row by row.
constexpr int kPanelLeft = 20, kPanelRight = 462;
constexpr int kPanelTop = 35, kPanelBottom = 333;
constexpr int kPanelBandTop = 36, kPanelBandBottom = 40;
constexpr int kPanelDarkLine = 41, kPanelMidLine = 42;
constexpr int kPanelFaceTop = 43;

// Drop shadow widths beside and below the panel.
constexpr int kShadowLeftWidth = 8;    // x 12..19
constexpr int kShadowRightWidth = 7;   // x 463..469
constexpr int kShadowBottomWidth = 8;  // y 334..341

// Groove of the tracks: across rows (horizontal) or columns (vertical).
constexpr int kGrooveFirst = 5, kGrooveLast = 11;
constexpr int kGrooveEndCurve = 3;

// The text fields copy the background under these rectangles.
struct Rect {
    int left, top, right, bottom;
};  // inclusive
constexpr Rect textFieldRect(int n) {
    return Rect{el::kTextFieldLeft, el::kTextFieldTop + el::kTextFieldStep * n,
                el::kTextFieldLeft + el::kTextFieldWidth - 1,
                el::kTextFieldTop + el::kTextFieldStep * n + el::kTextFieldHeight - 1};
}

// A line of text and the box its ink fills exactly; the baseline is the
// last row of the lower-case letters (or of the capitals).
struct TextPlacement {
    const char* text;
    Rect ink;
    int baseline;
};

constexpr TextPlacement kLabels[kHorizontalSliderCount] = {
    {"tempo rate", {59, 63, 122, 73}, 70},
    {"tempo", {86, 103, 122, 113}, 110},
    {"smoothing", {61, 141, 121, 153}, 150},
};
// Lower-case letters of the labels are this many rows high.
constexpr int kLabelXHeight = 7;

// Names on the tabs, in the coordinates of either switch image.
constexpr TextPlacement kProductName{vantrel::product::kProductName, {14, 8, 61, 17}, 17};
constexpr TextPlacement kMakerName{vantrel::product::kMaker, {87, 8, 152, 17}, 17};

// Outlines of the two tabs in each switch image (x ranges, inclusive).
struct TabSpan {
    int left, right;
};
constexpr TabSpan kProductTabFront{2, 73}, kMakerTabBehind{74, 166};
constexpr TabSpan kMakerTabFront{75, 165}, kProductTabBehind{1, 74};

}  // namespace vantrel::artwork
