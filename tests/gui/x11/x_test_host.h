// The X11 kit tests' side of the display: a connection of their own, a
// top-level window standing in for the host's (the editor's parent), pixels
// read back with XGetImage and real input through the XTEST extension.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>

#include "platform/gui/c_color.h"

namespace x11_test {

class TestHost {
public:
    // A mapped width x height window at the top-left of the screen, of the
    // screen's default visual or, with argb, of a 32-bit one with alpha (as
    // compositing hosts have); hasWindow() tells whether there is one.
    TestHost(int width, int height, bool argb = false);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    Display* display() const { return connection; }
    Window window() const { return host; }
    // The window as effEditOpen's pointer argument.
    void* parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(host)); }
    bool hasXTest() const { return xtest; }
    bool hasWindow() const { return host != 0; }
    // The host closes its window (with the editor's inside it).
    void destroyWindow();

    // A pixel of any window as the screen shows it (black when unreadable).
    CColor pixel(Window window, int x, int y) const;
    // The window's parent, or 0.
    Window parentOf(Window window) const;
    int childCount() const;
    Window focus() const;

    // Real input: the pointer to (x, y) of window, the left button, keys.
    void moveTo(Window window, int x, int y);
    // button: 1 left, 3 right.
    void button(bool down, unsigned int button = 1);
    void click(Window window, int x, int y);
    void key(unsigned long keysym, bool down);
    void tap(unsigned long keysym);
    void type(const char* text);  // digits, letters, '.' and space

    // The server has handled everything sent so far.
    void sync() const { XSync(connection, False); }

private:
    Display* connection = nullptr;
    Window host = 0;
    bool xtest = false;
};

// Runs pump until done answers true or two seconds pass; answers done().
bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done);

}  // namespace x11_test
