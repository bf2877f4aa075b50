// The kit's standard fonts and text alignments.
#pragma once

enum CFont {
    kSystemFont = 0,
    kNormalFont  // Arial, 12 pixels high, normal weight
};

struct CFontDescription {
    const char* face;
    int height;  // pixels
    int weight;  // 400 normal, 700 bold
};

// Face, pixel height and weight of a standard font; unknown values read as
// kNormalFont.
inline CFontDescription fontDescription(CFont font) {
    switch (font) {
        case kSystemFont:
            return {"Arial", 12, 700};
        case kNormalFont:
        default:
            return {"Arial", 12, 400};
    }
}

// kLeftText puts the text one pixel in from the left edge; all three centre
// it vertically on one line.
enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };
