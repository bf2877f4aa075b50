#include "tests/gui/x11/x_test_host.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace x11_test {

TestHost::TestHost(int width, int height, bool argb) {
    connection = XOpenDisplay(nullptr);
    if (!connection) throw std::runtime_error("the tests need an X display (run them under xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    xtest = XTestQueryExtension(connection, &event, &error, &major, &minor);
    const int screen = DefaultScreen(connection);
    XVisualInfo visual{};
    visual.visual = DefaultVisual(connection, screen);
    visual.depth = DefaultDepth(connection, screen);
    XSetWindowAttributes attributes{};
    unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask;
    if (argb) {
        if (!XMatchVisualInfo(connection, screen, 32, TrueColor, &visual)) return;
        attributes.colormap = XCreateColormap(connection, DefaultRootWindow(connection), visual.visual, AllocNone);
        mask |= CWColormap;
    }
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    attributes.event_mask = StructureNotifyMask;
    host = XCreateWindow(connection, DefaultRootWindow(connection), 0, 0, width, height, 0, visual.depth, InputOutput,
                         visual.visual, mask, &attributes);
    XMapWindow(connection, host);
    XEvent e;
    do XWindowEvent(connection, host, StructureNotifyMask, &e);
    while (e.type != MapNotify);
    sync();
}

TestHost::~TestHost() {
    // Nothing held down for the next test, whatever this one did.
    if (xtest) {
        key(XK_Shift_L, false);
        key(XK_Control_L, false);
        button(false);
    }
    if (host) XDestroyWindow(connection, host);
    XCloseDisplay(connection);
}

void TestHost::destroyWindow() {
    if (host) XDestroyWindow(connection, host);
    host = 0;
    sync();
}

CColor TestHost::pixel(Window window, int x, int y) const {
    XImage* image = XGetImage(connection, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return kBlackCColor;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return CColor::fromPacked(static_cast<uint32_t>(p & 0xFFFFFFu));
}

Window TestHost::parentOf(Window window) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    return parent;
}

int TestHost::childCount() const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection, host, &root, &parent, &children, &count)) return -1;
    if (children) XFree(children);
    return static_cast<int>(count);
}

Window TestHost::focus() const {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(connection, &focused, &revert);
    return focused;
}

void TestHost::moveTo(Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(connection, DefaultScreen(connection), rootX, rootY, CurrentTime);
    sync();
}

void TestHost::button(bool down, unsigned int which) {
    XTestFakeButtonEvent(connection, which, down, CurrentTime);
    sync();
}

void TestHost::click(Window window, int x, int y) {
    moveTo(window, x, y);
    button(true);
    button(false);
}

void TestHost::key(unsigned long keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(connection, keysym);
    XTestFakeKeyEvent(connection, code, down, CurrentTime);
    sync();
}

void TestHost::tap(unsigned long keysym) {
    key(keysym, true);
    key(keysym, false);
}

void TestHost::type(const char* text) {
    for (const char* c = text; *c; ++c) {
        const char name[2] = {*c, '\0'};
        KeySym symbol = *c == '.' ? XK_period : *c == ' ' ? XK_space : XStringToKeysym(name);
        tap(symbol);
    }
}

bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace x11_test
