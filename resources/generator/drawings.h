// The editor's six images and the drawing of each.
#pragma once

#include "resources/generator/artwork_layout.h"
#include "resources/generator/grid.h"
#include "resources/generator/image.h"
#include "resources/generator/text.h"

#include <string>

namespace vantrel::artwork {

struct Artwork {
    Image background;        // kBackgroundBitmap
    Image horizontalTrack;   // kHorizontalTrackBitmap
    Image horizontalHandle;  // kHorizontalHandleBitmap
    Image verticalTrack;     // kVerticalTrackBitmap
    Image verticalHandle;    // kVerticalHandleBitmap
    Image tabSwitch;         // kTabSwitchBitmap: value 0 above value 1
    std::string textFits;    // one line per text: the size and offsets chosen
};

// Each drawing is made at the grid's resolution from the 1x geometry; the
// texts come already fitted and drawn at that resolution.

// Both switch images, the names already fitted to their boxes.
Image drawTabSwitch(const FittedText& productName, const FittedText& makerName, Grid grid);

// The panel on its surface, with the switch's upper image as painted tabs.
Image drawBackground(const Image& tabSwitch, const FittedText (&labels)[kHorizontalSliderCount], Grid grid);

// Tracks: the background face under the first slider, grooved.
Image drawHorizontalTrack(const Image& background, Grid grid);
Image drawVerticalTrack(const Image& background, Grid grid);

// A glossy ball on white; `glow` is the colour at the bottom of the ball.
Image drawHandle(Size size, Rgb glow, Grid grid);

// Everything, in dependency order, at the grid's resolution (factor 1: the
// committed bitmaps); false with a reason if the text of a label or tab
// cannot be fitted to its box with this font.
bool drawArtwork(const Font& font, Grid grid, Artwork& out, std::string& error);

}  // namespace vantrel::artwork
