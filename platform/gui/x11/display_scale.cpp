#include "platform/gui/display_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <string>

#include "platform/gui/x11/error_trap.h"

namespace gui {

namespace {
constexpr double kBaseDpi = 96.0;
}

double displayScaleFactor(void*) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1.0;
    double factor = 1.0;
    {
        ErrorTrap trap(display);
        if (const char* resources = XResourceManagerString(display)) {
            XrmInitialize();
            if (XrmDatabase database = XrmGetStringDatabase(resources)) {
                char* type = nullptr;
                XrmValue value{};
                if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
                    const double dpi = std::strtod(std::string(value.addr, value.size).c_str(), nullptr);
                    if (dpi > 0.0) factor = dpi / kBaseDpi;
                }
                XrmDestroyDatabase(database);
            }
        }
    }
    XCloseDisplay(display);
    return factor;
}

}  // namespace gui
