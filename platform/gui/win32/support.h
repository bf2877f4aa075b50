// Small Win32 pieces shared by the Win32 backend's files.
#pragma once

#include <windows.h>

#include "platform/gui/module_instance.h"

namespace gui {

// The plug-in module's instance handle, or the program's when the library's
// entry has not set one (a test program that links the kit directly).
inline HINSTANCE instanceHandle() {
    HINSTANCE instance = static_cast<HINSTANCE>(moduleInstance());
    return instance ? instance : GetModuleHandleA(nullptr);
}

// The description of a width x height DIB of 32-bit pixels, rows top-down.
inline BITMAPINFO topDown32BitInfo(LONG width, LONG height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace gui
