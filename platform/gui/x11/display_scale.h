// The scale factor of an X display whose host gives none: the Xft.dpi
// resource of the server's resource database (as desktops set it for
// high-density screens) over the 96 dpi of 1x, or 1 without one.
#pragma once

namespace gui {

double displayScaleFactor();

}  // namespace gui
