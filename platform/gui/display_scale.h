// The scale factor the window system asks of a window that its host gives
// no factor for, from each backend: on Win32 the DPI of the window (or of
// the screen) over the 96 dpi of 1x, on X11 the Xft.dpi resource of the
// server's resource database (as desktops set it for high-density screens)
// over 96, headless 1. 1 when the window system says nothing.
#pragma once

namespace gui {

// window: an HWND on Win32, ignored elsewhere (X11 asks the display).
double displayScaleFactor(void* window);

}  // namespace gui
