#include "tools/screenshot/host_window.h"

#include <cstring>

namespace vantrel::hostwindow {

namespace {

const char kHostClassName[] = "VantrelHostWindow";

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

bool registerHostClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kHostClassName;
    return RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Copies a 32-bit top-down DIB section's pixels out.
Image imageOf(HDC dc, HBITMAP bitmap, int width, int height) {
    Image image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(std::size_t(width) * std::size_t(height));
    if (GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) != height) return image;
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

}  // namespace

HostWindow::HostWindow(int width, int height, const char* title) {
    if (!registerHostClass()) return;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    window = CreateWindowExA(0, kHostClassName, title, style, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    pump();
}

HostWindow::~HostWindow() {
    if (window) DestroyWindow(window);
    pump();
}

HWND HostWindow::editorWindow() const { return window ? GetWindow(window, GW_CHILD) : nullptr; }

void HostWindow::pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

Image capture(HWND window) {
    Image image;
    RECT client{};
    if (!window || !GetClientRect(window, &client)) return image;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return image;
    HDC windowDC = GetDC(window);
    if (!windowDC) return image;
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
    if (memoryDC && bitmap) {
        HGDIOBJ old = SelectObject(memoryDC, bitmap);
        BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
        SelectObject(memoryDC, old);
        image = imageOf(memoryDC, bitmap, width, height);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memoryDC) DeleteDC(memoryDC);
    ReleaseDC(window, windowDC);
    return image;
}

Image loadBitmapResource(HMODULE module, int id) {
    Image image;
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return image;
    BITMAP header{};
    if (GetObjectA(bitmap, sizeof header, &header) && header.bmWidth > 0 && header.bmHeight > 0) {
        HDC dc = CreateCompatibleDC(nullptr);
        image = imageOf(dc, bitmap, header.bmWidth, header.bmHeight);
        DeleteDC(dc);
    }
    DeleteObject(bitmap);
    return image;
}

}  // namespace vantrel::hostwindow
