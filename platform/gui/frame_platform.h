// Backend part of CFrame: the back buffer, the window that shows it and the
// native text edit box. Each backend implements one and creates it through
// gui::createFramePlatform (backend.h).
#pragma once

#include <memory>
#include <string>

#include "platform/gui/c_font.h"
#include "platform/gui/c_rect.h"

class CDrawContext;
class CFrame;

namespace gui {

class FramePlatform {
public:
    virtual ~FramePlatform() = default;

    virtual CDrawContext* context() = 0;
    // Shows the given area of the back buffer on screen.
    virtual void present(const CRect& area) = 0;
    // The frame's own window (HWND on Win32), or null.
    virtual void* window() = 0;
    // Opens the native edit box over area holding text, all selected. The
    // backend calls frame.endTextEdit(true) when the user ends the edit.
    virtual void openTextEdit(const CRect& area, const char* text, CFont font) = 0;
    // The box's current content.
    virtual std::string textEditContent() = 0;
    // Removes the box without reporting anything.
    virtual void closeTextEdit() = 0;

    // Handles the window system's pending events. The frame calls it at the
    // start of each idle, which the editor also runs during mouse tracking;
    // never re-entered. For a backend without a message loop of the host's
    // (one display connection of its own); nothing where the host's loop
    // delivers the window's messages (Win32) or there is no window.
    virtual void processEvents() {}

    // The file descriptor of the backend's own connection to the window
    // system, for a host loop that wakes the editor when events arrive; -1
    // where there is none (Win32, headless).
    virtual int eventDescriptor() const { return -1; }

    // Opens address in the user's web browser; nothing where the backend
    // has no browser to ask.
    virtual void openWebPage(const char* /*address*/) {}
};

}  // namespace gui
