#include "platform/gui/x11/error_trap.h"

#include <dlfcn.h>

namespace gui {

namespace {
// Held by the thread whose traps are live: the handler is the process's.
std::recursive_mutex gTrapTurn;
// The innermost live trap.
ErrorTrap* gInnermost = nullptr;
}  // namespace

ErrorTrap::ErrorTrap(Display* display) : turn(gTrapTurn), display(display), outer(gInnermost) {
    gInnermost = this;
    previous = XSetErrorHandler(&ErrorTrap::handle);
    previousBroken = XSetIOErrorHandler(&ErrorTrap::handleBrokenConnection);
}

ErrorTrap::~ErrorTrap() {
    if (display) XSync(display, False);
    XSetIOErrorHandler(previousBroken);
    XSetErrorHandler(previous);
    gInnermost = outer;
}

bool ErrorTrap::failed() {
    if (display) XSync(display, False);
    return error != Success;
}

ErrorTrap* ErrorTrap::outermost() {
    ErrorTrap* trap = gInnermost;
    while (trap && trap->outer) trap = trap->outer;
    return trap;
}

int ErrorTrap::handle(Display* display, XErrorEvent* event) {
    for (ErrorTrap* trap = gInnermost; trap; trap = trap->outer) {
        if (trap->display != display) continue;
        if (trap->error == Success) trap->error = event->error_code;
        return 0;
    }
    // Not ours: the handler that was installed before the outermost trap.
    ErrorTrap* first = outermost();
    XErrorHandler host = first ? first->previous : nullptr;
    return host ? host(display, event) : 0;
}

int ErrorTrap::handleBrokenConnection(Display* display) {
    for (ErrorTrap* trap = gInnermost; trap; trap = trap->outer)
        if (trap->display == display) return 0;
    ErrorTrap* first = outermost();
    XIOErrorHandler host = first ? first->previousBroken : nullptr;
    return host ? host(display) : 0;
}

namespace {
void markBroken(Display*, void* flag) { *static_cast<bool*>(flag) = true; }
}  // namespace

void survivePeerLoss(Display* display, bool* broken) {
    using ExitHandler = void (*)(Display*, void*);
    using SetExitHandler = void (*)(Display*, ExitHandler, void*);
    auto set = reinterpret_cast<SetExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
    if (!set) return;
    set(display, markBroken, broken);
}

}  // namespace gui
