// Backend part of CFrame: the back buffer, the window that shows it and the
// native text edit box. One implementation per backend (Win32, headless).
#pragma once

#include <memory>
#include <string>

#include "platform/gui/CFont.h"
#include "platform/gui/CRect.h"

class CDrawContext;
class CFrame;

namespace gui {

class FramePlatform {
public:
    virtual ~FramePlatform() = default;

    virtual CDrawContext* context() = 0;
    // Shows the given area of the back buffer on screen.
    virtual void present(const CRect& area) = 0;
    // The frame's own window (HWND), or null.
    virtual void* window() = 0;
    // Handles the window system's pending events where the backend pumps its
    // own connection; the kit calls it at the start of each idle and during
    // mouse tracking.
    virtual void processEvents() {}

    // Opens the native edit box over area holding text, all selected. The
    // backend calls frame.endTextEdit(true) when the user ends the edit.
    virtual void openTextEdit(const CRect& area, const char* text, CFont font) = 0;
    // The box's current content.
    virtual std::string textEditContent() = 0;
    // Removes the box without reporting anything.
    virtual void closeTextEdit() = 0;
};

// Creates the backend of frame: width x height pixels, a child of
// parentWindow where the backend has windows.
std::unique_ptr<FramePlatform> createFramePlatform(CFrame& frame, CCoord width, CCoord height,
                                                   void* parentWindow);

}  // namespace gui
