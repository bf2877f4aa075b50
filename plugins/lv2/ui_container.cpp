#include "plugins/lv2/ui_container.h"

#include <cstdint>

#include "platform/gui/x11/error_trap.h"

namespace vantrel::lv2 {

UiContainer::~UiContainer() {
    if (!display) return;
    if (window && !broken) {
        // The host may have destroyed its parent, and ours with it, first.
        gui::ErrorTrap trap(display);
        XDestroyWindow(display, window);
        trap.failed();
    }
    XCloseDisplay(display);
}

bool UiContainer::open(void* parent, int width, int height) {
    const Window parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    if (!parentWindow || width <= 0 || height <= 0) return false;
    display = XOpenDisplay(nullptr);
    if (!display) return false;
    gui::survivePeerLoss(display, &broken);
    gui::ErrorTrap trap(display);
    // No background: the frame covers every pixel, and nothing is cleared
    // under it before it draws.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    window = XCreateWindow(display, parentWindow, 0, 0, unsigned(width), unsigned(height), 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWBackPixmap | CWBorderPixel, &attributes);
    if (window) XMapWindow(display, window);
    if (trap.failed() || !window) {
        window = 0;
        return false;
    }
    return true;
}

void* UiContainer::handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

void UiContainer::resize(int width, int height) {
    if (!window || broken || width <= 0 || height <= 0) return;
    gui::ErrorTrap trap(display);
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    trap.failed();
}

}  // namespace vantrel::lv2
