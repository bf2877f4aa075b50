// ardour_editor_probe <background.bmp> <screenshot.png> <seconds to appear> <seconds on screen>
//
// Looks on $DISPLAY for the editor inside a host's window: a viewable window
// of the editor's size whose pixels at points the controls never cover are
// the committed background bitmap's. Saves a PNG of it once found, then
// checks that it stays on screen and drawn. Exit status 0 when it does.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui/bmp_decoder.h"
#include "tools/screenshot/host_window.h"
#include "tools/screenshot/png_file.h"

namespace {

using vantrel::hostwindow::Image;
using vantrel::hostwindow::NativeWindow;

constexpr std::pair<int, int> kBackgroundPoints[] = {{5, 5}, {400, 300}, {482, 353}, {20, 180}};

// A window can go at any moment while the probe looks at it (the host's, or
// the editor's when it closes); such a request's error is not fatal.
int ignoreError(Display*, XErrorEvent*) { return 0; }

NativeWindow handleOf(Window window) { return reinterpret_cast<NativeWindow>(static_cast<uintptr_t>(window)); }

bool showsBackground(const Image& shot, const Image& background) {
    if (shot.width != background.width || shot.height != background.height) return false;
    for (const auto& [x, y] : kBackgroundPoints)
        if (shot.at(x, y) != background.at(x, y)) return false;
    return true;
}

// A viewable window below parent (at any depth) that shows the background.
Window findEditor(Display* display, Window parent, const Image& background) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width == background.width && a.height == background.height &&
            showsBackground(vantrel::hostwindow::capture(handleOf(children[i])), background))
            found = children[i];
        else
            found = findEditor(display, children[i], background);
    }
    if (children) XFree(children);
    return found;
}

// The name of the top-level window holding window (the host's title).
void printTopLevel(Display* display, Window window) {
    for (Window at = window; at;) {
        char* name = nullptr;
        if (XFetchName(display, at, &name) && name) {
            std::printf("in the window \"%s\"\n", name);
            XFree(name);
            return;
        }
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, at, &root, &up, &children, &count)) return;
        if (children) XFree(children);
        at = up == root ? 0 : up;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <background.bmp> <screenshot.png> <seconds to appear> <seconds on screen>\n",
                     argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Image background;
    if (!gui::decodeBmp(bytes.data(), bytes.size(), background.width, background.height, background.pixels)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    XSetErrorHandler(ignoreError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    Window editor = 0;
    while (!(editor = findEditor(display, DefaultRootWindow(display), background))) {
        if (Clock::now() > giveUp) {
            std::fprintf(stderr, "no window of %dx%d showing the editor's background within %s s\n", background.width,
                         background.height, argv[3]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::printf("the editor: window 0x%lx, %dx%d, ", editor, background.width, background.height);
    printTopLevel(display, editor);
    const Image first = vantrel::hostwindow::capture(handleOf(editor));
    if (!vantrel::hostwindow::writePng(first, argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const int seconds = std::atoi(argv[4]);
    Image last;
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, editor, &a) || a.map_state != IsViewable) {
            std::fprintf(stderr, "the editor's window went away after %.1f s\n", tenth / 10.0);
            return 1;
        }
        last = vantrel::hostwindow::capture(handleOf(editor));
        if (!showsBackground(last, background)) {
            std::fprintf(stderr, "the editor no longer shows its background after %.1f s\n", tenth / 10.0);
            return 1;
        }
    }
    // Whether the controls moved meanwhile (the coefficients glide while
    // the host runs the plug-in): told, not required.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < first.pixels.size() && i < last.pixels.size(); ++i)
        changed += first.pixels[i] != last.pixels[i];
    std::printf("on screen and drawn for %d s; %zu pixels changed meanwhile\n", seconds, changed);
    XCloseDisplay(display);
    return 0;
}
