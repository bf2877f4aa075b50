// The DPI of a window as Windows answers it: GetDpiForWindow where the
// system has it (Windows 10 1607 and later, Wine), else the screen's
// LOGPIXELSX. A host that is not DPI aware gets 96 for its windows (the
// system enlarges them): the editor then stays at 1x.
#include <windows.h>

#include "platform/gui/display_scale.h"
#include "platform/gui/win32/dpi.h"

namespace gui {

double displayScaleFactor(void* window) { return windowDpi(static_cast<HWND>(window)) / kBaseDpi; }

}  // namespace gui
