// The X11 backend of CFrame: a child window of the host's window on a display
// connection of its own, shown from a 32-bit back buffer with XPutImage, its
// events handled when the kit idles (processEvents), and an edit box that the
// kit draws itself (edit_box.h) with the keyboard focus taken while it is open.
//
// Xlib is used from the thread that created the frame only: from any other
// thread processEvents does nothing and present() leaves the showing for that
// thread's next call. Every request runs under an ErrorTrap, so that an error
// (the host destroyed its window under ours, say) never reaches the host's
// handler.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/c_button_state.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/backend.h"
#include "platform/gui/x11/edit_box.h"
#include "platform/gui/x11/error_trap.h"

namespace gui {

namespace {

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask |
                            FocusChangeMask | LeaveWindowMask | StructureNotifyMask;

long buttonsOf(unsigned int state) {
    long buttons = 0;
    if (state & Button1Mask) buttons |= kLButton;
    if (state & Button3Mask) buttons |= kRButton;
    if (state & Button2Mask) buttons |= kMButton;
    if (state & ControlMask) buttons |= kControl;
    if (state & ShiftMask) buttons |= kShift;
    if (state & Mod1Mask) buttons |= kAlt;
    return buttons;
}

bool littleEndian() {
    const uint16_t probe = 1;
    return *reinterpret_cast<const uint8_t*>(&probe) == 1;
}

class X11FramePlatform : public FramePlatform {
public:
    X11FramePlatform(CFrame& frame, CCoord width, CCoord height)
        : frame(frame),
          scale(frame.getScale()),
          width(width > 0 ? width : 0),
          height(height > 0 ? height : 0),
          pixels(static_cast<size_t>(this->width) * this->height, 0),
          drawContext(pixels.empty() ? nullptr : pixels.data(), pixels.empty() ? 0 : this->width,
                      pixels.empty() ? 0 : this->height, nullptr, scale),
          box(CParamDisplay::kTextSize - 1),
          owner(std::this_thread::get_id()) {}

    ~X11FramePlatform() override {
        if (!display) return;
        {
            ErrorTrap trap(display);
            giveFocusBack();
            if (image) {
                image->data = nullptr;  // the pixels are ours
                XDestroyImage(image);
            }
            // The client's half of the GC is freed even on a lost connection.
            if (gc) XFreeGC(display, gc);
            if (!broken) {
                if (ownWindow) XDestroyWindow(display, ownWindow);
                if (colormap) XFreeColormap(display, colormap);
            }
        }
        XCloseDisplay(display);
    }

    // Opens the display and the window; the reason when that fails.
    const char* open(void* parentWindow) {
        const Window parent = static_cast<Window>(reinterpret_cast<uintptr_t>(parentWindow));
        if (!parent) return "no parent window";
        display = XOpenDisplay(nullptr);
        if (!display) return "no X display";
        survivePeerLoss(display, &broken);
        ErrorTrap trap(display);
        XWindowAttributes parentAttributes;
        if (!XGetWindowAttributes(display, parent, &parentAttributes) || trap.failed())
            return "the parent window does not exist";
        const int screen = XScreenNumberOfScreen(parentAttributes.screen);
        // The back buffer's 0x00RRGGBB words as they are: a 24-bit TrueColor
        // visual with those masks, whatever visual the host's window has.
        XVisualInfo visual;
        if (!XMatchVisualInfo(display, screen, 24, TrueColor, &visual) || visual.red_mask != 0xFF0000 ||
            visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF)
            return "no 24-bit TrueColor visual";
        if (visual.visual == DefaultVisual(display, screen)) {
            colormapToUse = DefaultColormap(display, screen);
        } else {
            colormap = XCreateColormap(display, RootWindow(display, screen), visual.visual, AllocNone);
            colormapToUse = colormap;
        }
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;  // no clearing before our own drawing
        attributes.border_pixel = 0;
        attributes.colormap = colormapToUse;
        attributes.event_mask = kEventMask;
        ownWindow = XCreateWindow(display, parent, 0, 0, width > 0 ? width : 1, height > 0 ? height : 1, 0,
                                  visual.depth, InputOutput, visual.visual,
                                  CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
        if (trap.failed() || !ownWindow) {
            ownWindow = 0;
            return "the window could not be created";
        }
        gc = XCreateGC(display, ownWindow, 0, nullptr);
        if (!pixels.empty()) {
            image = XCreateImage(display, visual.visual, visual.depth, ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.data()), width, height, 32, width * 4);
            if (image) image->byte_order = littleEndian() ? LSBFirst : MSBFirst;
        }
        XMapWindow(display, ownWindow);
        if (trap.failed() || !gc || (!pixels.empty() && !image)) return "the window could not be shown";
        return nullptr;
    }

    CDrawContext* context() override { return &drawContext; }

    void present(const CRect& area) override {
        if (area.isEmpty()) return;
        if (!onOwnThread()) {
            presentPending.store(true, std::memory_order_release);
            return;
        }
        if (!usable()) return;
        if (box.isOpen() && !area.intersected(box.area()).isEmpty()) box.draw(drawContext);
        ErrorTrap trap(display);
        show(area);
        XFlush(display);
    }

    void* window() override { return reinterpret_cast<void*>(static_cast<uintptr_t>(ownWindow)); }

    int eventDescriptor() const override { return display && !broken ? ConnectionNumber(display) : -1; }

    void processEvents() override {
        if (!onOwnThread() || handling || !usable()) return;
        // Not again from inside a handler (a slider's drag idles the editor);
        // reset however the handlers leave.
        struct Handling {
            bool& flag;
            explicit Handling(bool& flag) : flag(flag) { flag = true; }
            ~Handling() { flag = false; }
        } inside(handling);
        ErrorTrap trap(display);
        if (presentPending.exchange(false, std::memory_order_acq_rel)) show(CRect(0, 0, width, height));
        while (usable() && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        XFlush(display);
    }

    void openTextEdit(const CRect& area, const char* text, CFont font) override {
        box.open(area, text, font, static_cast<int>(scale));
        takeFocus();
        present(area);
    }

    std::string textEditContent() override { return box.isOpen() ? box.model().text() : std::string(); }

    void closeTextEdit() override {
        if (!box.isOpen()) return;
        box.close();
        giveFocusBack();
    }

private:
    bool onOwnThread() const { return std::this_thread::get_id() == owner; }
    bool usable() const { return display && ownWindow && !broken; }

    void show(const CRect& area) {
        const CRect r = area.intersected(CRect(0, 0, width, height));
        if (!image || r.isEmpty() || !usable()) return;
        XPutImage(display, ownWindow, gc, image, r.left, r.top, r.left, r.top, r.width(), r.height());
    }

    void takeFocus() {
        if (!usable() || focused) return;
        ErrorTrap trap(display);
        int revert = 0;
        XGetInputFocus(display, &previousFocus, &revert);
        XSetInputFocus(display, ownWindow, RevertToParent, lastEventTime);
        focused = !trap.failed();
    }

    // Hands the keyboard back to the window that had it, or to the host's
    // window when that one is gone.
    void giveFocusBack() {
        if (!focused) return;
        focused = false;
        if (!usable()) return;
        ErrorTrap trap(display);
        Window now = 0;
        int revert = 0;
        XGetInputFocus(display, &now, &revert);
        if (now != ownWindow) return;  // someone else has taken it already
        XSetInputFocus(display, previousFocus, RevertToParent, CurrentTime);
        if (trap.failed()) {
            ErrorTrap fallback(display);
            XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        }
    }

    void handle(XEvent& event) {
        switch (event.type) {
            case Expose: {
                const XExposeEvent& e = event.xexpose;
                // The first full drawing, when none has happened yet; else
                // the area from the back buffer.
                if (!frame.ensureDrawn()) show(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
                break;
            }
            case ButtonPress:
                lastEventTime = event.xbutton.time;
                if (event.xbutton.button == Button1) buttonDown(event.xbutton);
                // The right button: the editor's context menu.
                if (event.xbutton.button == Button3)
                    frame.mouseDown(CPoint(event.xbutton.x, event.xbutton.y),
                                    buttonsOf(event.xbutton.state) | kRButton);
                break;
            case MotionNotify: {
                // Every move is followed, none merged: the first one with
                // Shift held sets where the fine movement starts.
                const XMotionEvent& e = event.xmotion;
                if (frame.getMouseTracker() && (e.state & Button1Mask)) {
                    lastMouse = CPoint(e.x, e.y);
                    frame.mouseMoved(lastMouse, buttonsOf(e.state));
                }
                break;
            }
            case ButtonRelease:
                lastEventTime = event.xbutton.time;
                if (event.xbutton.button == Button1) {
                    // The state is the one before the release: the button is up now.
                    lastMouse = CPoint(event.xbutton.x, event.xbutton.y);
                    frame.mouseUp(lastMouse, buttonsOf(event.xbutton.state) & ~kLButton);
                }
                break;
            case LeaveNotify:
                // Another client grabbed the pointer mid-drag (a host menu):
                // end the drag where it was, as a lost capture on Windows.
                if (event.xcrossing.mode == NotifyGrab && frame.getMouseTracker()) frame.mouseUp(lastMouse, 0);
                break;
            case KeyPress:
                lastEventTime = event.xkey.time;
                if (box.isOpen()) key(event.xkey);
                break;
            case FocusOut:
                // The keyboard went elsewhere: the edit ends as when the
                // Windows box loses the focus. Grabs (a window manager's
                // switcher) only borrow it.
                if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer && box.isOpen()) {
                    focused = false;
                    frame.endTextEdit(true);
                }
                break;
            case DestroyNotify:
                // The host destroyed its window and ours with it.
                if (event.xdestroywindow.window == ownWindow) {
                    box.close();
                    focused = false;
                    ownWindow = 0;
                }
                break;
            default:
                break;
        }
    }

    void buttonDown(const XButtonEvent& e) {
        const CPoint where(e.x, e.y);
        if (box.isOpen() && box.area().pointInside(where)) {
            // Inside the box: the caret moves, the edit goes on.
            box.model().place(box.indexAt(where.h), (e.state & ShiftMask) != 0);
            redrawBox();
            return;
        }
        lastMouse = where;
        frame.mouseDown(where, buttonsOf(e.state) | kLButton);
    }

    void key(XKeyEvent& e) {
        char typed[16] = {};
        KeySym symbol = NoSymbol;
        const int count = XLookupString(&e, typed, sizeof typed, &symbol, nullptr);
        const bool shift = (e.state & ShiftMask) != 0;
        TextEditModel& model = box.model();
        switch (symbol) {
            case XK_Return:
            case XK_KP_Enter:
                frame.endTextEdit(true);
                return;
            case XK_Escape:
                frame.endTextEdit(false);
                return;
            case XK_BackSpace:
                model.deleteBackward();
                break;
            case XK_Delete:
            case XK_KP_Delete:
                model.deleteForward();
                break;
            case XK_Left:
            case XK_KP_Left:
                model.left(shift);
                break;
            case XK_Right:
            case XK_KP_Right:
                model.right(shift);
                break;
            case XK_Home:
            case XK_KP_Home:
                model.home(shift);
                break;
            case XK_End:
            case XK_KP_End:
                model.end(shift);
                break;
            default:
                if (e.state & ControlMask) {
                    if (symbol == XK_a || symbol == XK_A) {
                        model.home(false);
                        model.end(true);
                        break;
                    }
                    return;
                }
                // Latin-1 characters; control characters are not text.
                for (int i = 0; i < count; ++i) {
                    const unsigned char c = static_cast<unsigned char>(typed[i]);
                    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) model.insert(static_cast<char>(c));
                }
                break;
        }
        redrawBox();
    }

    void redrawBox() {
        box.draw(drawContext);
        show(box.area());
    }

    CFrame& frame;
    CCoord scale;
    CCoord width;
    CCoord height;
    std::vector<uint32_t> pixels;
    CDrawContext drawContext;
    EditBox box;
    const std::thread::id owner;
    std::atomic<bool> presentPending{false};

    Display* display = nullptr;
    bool broken = false;  // the connection is lost; no more requests
    Window ownWindow = 0;
    Colormap colormap = 0;  // created for a visual that is not the default one
    Colormap colormapToUse = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    bool handling = false;
    Time lastEventTime = CurrentTime;
    CPoint lastMouse;
    bool focused = false;
    Window previousFocus = 0;
};

}  // namespace

std::unique_ptr<FramePlatform> createFramePlatform(CFrame& frame, CCoord width, CCoord height, void* parentWindow) {
    auto platform = std::make_unique<X11FramePlatform>(frame, width, height);
    if (const char* reason = platform->open(parentWindow))
        throw std::runtime_error(std::string("editor window: ") + reason);
    return platform;
}

}  // namespace gui
