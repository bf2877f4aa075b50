// The Win32 backend of CFrame: a child window of the host's window, painted
// from a 32-bit DIB section selected into a memory DC (the back buffer), mouse
// tracking with SetCapture, and a native EDIT box for text editing.
#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include <memory>
#include <string>

#include "platform/gui/c_button_state.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_editor.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/backend.h"
#include "platform/gui/win32/font.h"
#include "platform/gui/win32/dpi.h"
#include "platform/gui/win32/support.h"

namespace gui {

namespace {

const char kFrameClassName[] = "VantrelEditorFrame";

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window class is registered with this module's instance handle when the
// first frame opens and unregistered when the last one goes, so that a module
// unloaded and loaded again never meets a stale class.
int gFrameWindows = 0;

bool registerFrameClass() {
    if (gFrameWindows++ > 0) return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = frameWindowProc;
    windowClass.hInstance = instanceHandle();
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = kFrameClassName;
    if (RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return true;
    --gFrameWindows;
    return false;
}

void unregisterFrameClass() {
    if (--gFrameWindows == 0) UnregisterClassA(kFrameClassName, instanceHandle());
}

long buttonsOf(WPARAM wParam) {
    long buttons = 0;
    if (wParam & MK_LBUTTON) buttons |= kLButton;
    if (wParam & MK_RBUTTON) buttons |= kRButton;
    if (wParam & MK_MBUTTON) buttons |= kMButton;
    if (wParam & MK_CONTROL) buttons |= kControl;
    if (wParam & MK_SHIFT) buttons |= kShift;
    if (GetKeyState(VK_MENU) < 0) buttons |= kAlt;
    return buttons;
}

CPoint pointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

class Win32FramePlatform : public FramePlatform {
public:
    Win32FramePlatform(CFrame& frame, CCoord width, CCoord height, HWND parent) : frame(frame) {
        width = width > 0 ? width : 0;
        height = height > 0 ? height : 0;
        memoryDC = CreateCompatibleDC(nullptr);
        const BITMAPINFO info = topDown32BitInfo(width, height);
        void* bits = nullptr;
        if (memoryDC && width > 0 && height > 0)
            dib = CreateDIBSection(memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib) {
            oldBitmap = SelectObject(memoryDC, dib);
            drawContext =
                std::make_unique<CDrawContext>(static_cast<uint32_t*>(bits), width, height, memoryDC, frame.getScale());
        } else {
            // No back buffer: draw into nothing rather than fail.
            drawContext = std::make_unique<CDrawContext>(nullptr, 0, 0, nullptr);
        }
        if (parent && registerFrameClass()) {
            classRegistered = true;
            hwnd = perMonitorAware([&] {
                return CreateWindowExA(0, kFrameClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                                       height, parent, nullptr, instanceHandle(), this);
            });
        }
    }

    ~Win32FramePlatform() override {
        closing = true;
        closeTextEdit();
        if (hwnd) {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            DestroyWindow(hwnd);
            hwnd = nullptr;
        }
        if (classRegistered) unregisterFrameClass();
        if (memoryDC) {
            if (oldBitmap) SelectObject(memoryDC, oldBitmap);
            DeleteDC(memoryDC);
        }
        if (dib) DeleteObject(dib);
    }

    CDrawContext* context() override { return drawContext.get(); }

    void present(const CRect& area) override {
        if (!hwnd || area.isEmpty()) return;
        HDC dc = GetDC(hwnd);
        if (!dc) return;
        BitBlt(dc, area.left, area.top, area.width(), area.height(), memoryDC, area.left, area.top, SRCCOPY);
        ReleaseDC(hwnd, dc);
    }

    void* window() override { return hwnd; }

    void openTextEdit(const CRect& area, const char* text, CFont font) override {
        closeTextEdit();
        if (!hwnd) return;
        edit = CreateWindowExA(0, "EDIT", text ? text : "", WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL, area.left,
                               area.top, area.width(), area.height(), hwnd, nullptr, instanceHandle(), nullptr);
        if (!edit) return;
        editFont = createWin32Font(font, static_cast<int>(frame.getScale()));
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(editFont), FALSE);
        SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
        SendMessageA(edit, EM_LIMITTEXT, CParamDisplay::kTextSize - 1, 0);
        SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editWindowProc)));
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
    }

    std::string textEditContent() override {
        if (!edit) return {};
        char text[CParamDisplay::kTextSize] = {};
        GetWindowTextA(edit, text, sizeof text);
        return text;
    }

    // The shell opens the address with the user's browser, owned by no window.
    void openWebPage(const char* address) override {
        ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
    }

    void closeTextEdit() override {
        if (!edit) return;
        HWND box = edit;
        edit = nullptr;  // messages sent while it goes end nothing
        DestroyWindow(box);
        if (editFont) DeleteObject(editFont);
        editFont = nullptr;
    }

    // WM_DPICHANGED and WM_DPICHANGED_AFTERPARENT, which older SDK headers
    // lack.
    static constexpr UINT kDpiChanged = 0x02E0, kDpiChangedAfterParent = 0x02E3;

    // The editor takes the new scale at its next idle: the window is rebuilt
    // then, not inside its own message.
    void scaleTo(UINT dpi) {
        if (CEditor* editor = frame.getEditor(); editor && dpi > 0) editor->requestScaleFactor(dpi / kBaseDpi);
    }

    LRESULT frameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (closing) return DefWindowProcA(window, message, wParam, lParam);
        switch (message) {
            case WM_ERASEBKGND:
                return 1;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                frame.ensureDrawn();  // the first full drawing, when none has happened yet
                const RECT& r = paint.rcPaint;
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memoryDC, r.left, r.top, SRCCOPY);
                EndPaint(window, &paint);
                return 0;
            }
            case WM_LBUTTONDOWN:
                SetCapture(window);
                lastMouse = pointOf(lParam);
                frame.mouseDown(lastMouse, buttonsOf(wParam) | kLButton);
                return 0;
            case WM_RBUTTONDOWN:
                // The editor's context menu.
                frame.mouseDown(pointOf(lParam), buttonsOf(wParam) | kRButton);
                return 0;
            case WM_MOUSEMOVE:
                // Only a real drag moves a control: pointer moves without the
                // button (synthesised ones included) are ignored.
                if (frame.getMouseTracker() && (wParam & MK_LBUTTON)) {
                    lastMouse = pointOf(lParam);
                    frame.mouseMoved(lastMouse, buttonsOf(wParam));
                }
                return 0;
            case WM_LBUTTONUP:
                lastMouse = pointOf(lParam);
                frame.mouseUp(lastMouse, buttonsOf(wParam));
                if (GetCapture() == window) ReleaseCapture();
                return 0;
            case WM_CAPTURECHANGED:
                // Capture taken away mid-drag: end the drag where it was.
                if (frame.getMouseTracker()) frame.mouseUp(lastMouse, 0);
                return 0;
            case kDpiChanged:
                // Sent to top-level windows; a host may pass it on. The new
                // DPI is in the low word.
                scaleTo(LOWORD(wParam));
                return 0;
            case kDpiChangedAfterParent:
                // The parent moved to a screen of another DPI.
                scaleTo(windowDpi(window));
                return 0;
            case WM_CTLCOLOREDIT:
                // Readable while typing, whatever the field's own colours.
                SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
                SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
                return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
            default:
                return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    LRESULT editMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        WNDPROC original = editProc;
        if (window == edit && !closing) {
            switch (message) {
                // Return ends the edit as a key press or, from hosts that
                // swallow key-downs and pass on only characters, as a character
                // ('\r' == VK_RETURN).
                case WM_KEYDOWN:
                case WM_CHAR:
                    if (wParam == VK_RETURN) {
                        frame.endTextEdit(true);  // destroys this window
                        return 0;
                    }
                    break;
                case WM_KILLFOCUS: {
                    const LRESULT result = CallWindowProcA(original, window, message, wParam, lParam);
                    frame.endTextEdit(true);
                    return result;
                }
                default:
                    break;
            }
        }
        return CallWindowProcA(original, window, message, wParam, lParam);
    }

private:
    CFrame& frame;
    HDC memoryDC = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    std::unique_ptr<CDrawContext> drawContext;
    HWND hwnd = nullptr;
    bool classRegistered = false;
    bool closing = false;
    CPoint lastMouse;
    HWND edit = nullptr;
    HFONT editFont = nullptr;
    WNDPROC editProc = nullptr;
};

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* platform = reinterpret_cast<Win32FramePlatform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!platform) return DefWindowProcA(window, message, wParam, lParam);
    return platform->frameMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* platform = reinterpret_cast<Win32FramePlatform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!platform) return DefWindowProcA(window, message, wParam, lParam);
    return platform->editMessage(window, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<FramePlatform> createFramePlatform(CFrame& frame, CCoord width, CCoord height, void* parentWindow) {
    return std::make_unique<Win32FramePlatform>(frame, width, height, static_cast<HWND>(parentWindow));
}

}  // namespace gui
