// DPI of windows for the Win32 backend. The per-monitor functions are looked
// up at run time: older Windows has none of them.
#pragma once

#include <windows.h>

namespace gui {

constexpr double kBaseDpi = 96.0;

// The window's DPI (the screen's when the system cannot tell per window).
inline UINT windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (window && getDpiForWindow) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// Runs make with the calling thread per-monitor DPI aware (version 2) where
// the system has that, so that the window it creates follows its screen's
// DPI when the host's window allows it (a host of mixed DPI awareness);
// otherwise the window takes its parent's awareness.
template <typename Make>
auto perMonitorAware(Make make) {
    using SetContextFunction = HANDLE(WINAPI*)(HANDLE);
    static const auto setContext = reinterpret_cast<SetContextFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    HANDLE previous = setContext ? setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) : nullptr;
    auto made = make();
    if (previous) setContext(previous);
    return made;
}

}  // namespace gui
