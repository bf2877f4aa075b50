// The host window on X11: one display connection for every host window of
// the process, as a host has, apart from the plug-in's own connection.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "tools/screenshot/host_window.h"

namespace vantrel::hostwindow {

namespace {

// Null when there is no display: the windows are then null too.
Display* hostDisplay() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

Window idOf(NativeWindow window) { return static_cast<Window>(reinterpret_cast<uintptr_t>(window)); }
NativeWindow handleOf(Window window) { return reinterpret_cast<NativeWindow>(static_cast<uintptr_t>(window)); }

}  // namespace

HostWindow::HostWindow(int width, int height, const char* title) {
    Display* display = hostDisplay();
    if (!display) return;
    const int screen = DefaultScreen(display);
    const Window created =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, unsigned(width), unsigned(height), 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, created, title);
    XSelectInput(display, created, StructureNotifyMask);
    XMapWindow(display, created);
    // The editor opens into a window that is on screen, as in a host.
    for (XEvent event;;) {
        XWindowEvent(display, created, StructureNotifyMask, &event);
        if (event.type == MapNotify) break;
    }
    window = handleOf(created);
}

HostWindow::~HostWindow() {
    if (!window) return;
    XDestroyWindow(hostDisplay(), idOf(window));
    XSync(hostDisplay(), False);
}

NativeWindow HostWindow::editorWindow() const {
    if (!window) return nullptr;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    NativeWindow first = nullptr;
    if (XQueryTree(hostDisplay(), idOf(window), &root, &parent, &children, &count) && count > 0)
        first = handleOf(children[0]);
    if (children) XFree(children);
    return first;
}

void HostWindow::pump() {
    Display* display = hostDisplay();
    if (!display) return;
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

Image capture(NativeWindow window) {
    Image image;
    Display* display = hostDisplay();
    XWindowAttributes attributes;
    if (!display || !window || !XGetWindowAttributes(display, idOf(window), &attributes)) return image;
    XImage* shot = XGetImage(display, idOf(window), 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap);
    if (!shot) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] =
                uint32_t(XGetPixel(shot, x, y)) & 0xFFFFFFu;
    XDestroyImage(shot);
    return image;
}

}  // namespace vantrel::hostwindow
