// X protocol errors of our own requests kept away from the host. Xlib has one
// error handler per process, and the default one ends the process, so while
// a trap lives it replaces the handler: errors on its display are recorded,
// errors on any other display (the host's) go to the handler that was there.
// The destructor collects the errors still on their way (XSync) and puts the
// previous handler back. The handler of a broken connection is replaced the
// same way: for the trap's display it returns, which lets the exit handler
// of survivePeerLoss keep the process alive. Traps nest; while one thread
// holds traps, another thread's trap waits.
#pragma once

#include <X11/Xlib.h>

#include <mutex>

namespace gui {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server to answer every request so far; true when any of
    // them, since the trap was made, failed.
    bool failed();

private:
    static int handle(Display* display, XErrorEvent* event);
    static int handleBrokenConnection(Display* display);
    static ErrorTrap* outermost();

    std::unique_lock<std::recursive_mutex> turn;
    Display* display;
    XErrorHandler previous;
    XIOErrorHandler previousBroken;
    ErrorTrap* outer;
    int error = Success;
};

// After a broken connection Xlib ends the process unless the display has an
// exit handler that returns (libX11 1.7 and later; looked up at run time so
// that older libraries still load us, where a lost server still ends the
// process). Sets one that raises *broken.
void survivePeerLoss(Display* display, bool* broken);

}  // namespace gui
