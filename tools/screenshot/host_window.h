// A host's side of an editor window: a top-level window that a plug-in's
// editor opens into and the event pump that keeps it alive (Win32, or X11 on
// a connection of the host's own); on Windows also the read-back of a
// window's pixels.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdint>
#include <vector>

namespace vantrel::hostwindow {

#ifdef _WIN32
using NativeWindow = HWND;
#else
// An X window id in a pointer, as effEditOpen takes it on Linux.
using NativeWindow = void*;
#endif

// Pixels packed 0x00RRGGBB, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

class HostWindow {
public:
    // A visible top-level window whose client area is width x height.
    HostWindow(int width, int height, const char* title);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    NativeWindow handle() const { return window; }
    // The editor's window: the first child of the host window, or null.
    NativeWindow editorWindow() const;
    // Dispatches every message waiting for this thread (Win32) or for the
    // host's display connection (X11).
    static void pump();

private:
    NativeWindow window = nullptr;
};

// The window's pixels as they are on screen now; empty when they cannot be
// read.
Image capture(NativeWindow window);

#ifdef _WIN32

// A bitmap resource of module, or an empty image.
Image loadBitmapResource(HMODULE module, int id);

#endif

}  // namespace vantrel::hostwindow
