// The UI's widget: an X window of the UI's own inside the host's parent
// (ui:parent), there from instantiation to cleanup. The editor's frame lives
// inside it and may be rebuilt at another scale while the host holds on to
// the widget; the container then takes the new size.
#pragma once

#include <X11/Xlib.h>

namespace vantrel::lv2 {

class UiContainer {
public:
    UiContainer() = default;
    // Destroys the window (unless the host's parent took it first).
    ~UiContainer();
    UiContainer(const UiContainer&) = delete;
    UiContainer& operator=(const UiContainer&) = delete;

    // Creates and maps the window of width x height at the parent's top left
    // corner, on a display connection of its own; false when that fails.
    bool open(void* parent, int width, int height);
    // The window as an X window id in a pointer, as LV2 widgets and the
    // editor's open take it.
    void* handle() const;
    void resize(int width, int height);

private:
    Display* display = nullptr;
    Window window = 0;
    bool broken = false;  // the server went away
};

}  // namespace vantrel::lv2
