// The editor's window: a child window of the host's window, or an in-memory
// surface (headless), as the backend makes it, with a back buffer that holds the background
// and every view. The frame owns its views and deletes them with itself.
//
// Drawing happens only in idle(), in the views' update() and in mouse
// handling; the window's paint request only copies the back buffer to the
// screen (after a first full drawing if none has happened yet). All members
// belong to the user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"

class CEditor;
class CBitmap;
class CDrawContext;
class CPopupMenu;
class CTextEdit;
class CView;

namespace gui {
class FramePlatform;
}

class CFrame {
public:
    // size: the frame in its parent's logical coordinates (its width and
    // height times scale give the window size in pixels); systemWindow: the
    // host's parent window, handed to gui::createFramePlatform. The views
    // live in logical coordinates; the window, its back buffer and the mouse
    // in pixels, `scale` per logical pixel.
    CFrame(const CRect& size, void* systemWindow, CEditor* editor, CCoord scale = 1);
    // Destroys the window first (an open text edit is closed unreported),
    // then deletes the views and forgets the background.
    ~CFrame();
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

    // Draws bitmap under all views, from its top-left corner; takes a reference.
    bool setBackground(CBitmap* bitmap);

    // Shows, owns and later deletes the view.
    bool addView(CView* view);
    int getNbViews() const { return static_cast<int>(views.size()); }
    CView* getView(int index) const;

    CEditor* getEditor() const { return editor; }
    const CRect& getViewSize() const { return size; }
    CCoord getScale() const { return scale; }
    // The frame's own window, as the backend answers it (null headless).
    void* getSystemWindow() const;
    CDrawContext* getDrawContext() const;

    // Lets the backend handle its pending window-system events, then redraws
    // every dirty view (everything, the first time) and shows it.
    void idle();
    // Draws everything and shows it when that has not happened yet (first
    // use, or a new background); answers whether it drew.
    bool ensureDrawn();
    // Redraws the background under view and the view now, and shows it.
    void drawView(CView* view);

    // Mouse input in window pixels (logical coordinates times the scale),
    // buttons as CButtonState bits; the views get logical coordinates. The
    // backend's window calls these; native tests call them directly.
    void mouseDown(const CPoint& where, long buttons);
    void mouseMoved(const CPoint& where, long buttons);
    void mouseUp(const CPoint& where, long buttons);
    CView* getMouseTracker() const { return tracker; }
    // True while the frame hands input to its views (a click, a move, a
    // release, the end of a text edit), also when that input reaches the
    // host and the host calls back into the editor: the frame must outlive it.
    bool isHandlingInput() const { return handlingInput > 0; }

    // A right click (kRButton) goes to the editor's contextMenu, not to the
    // views. The menu it opens here is drawn over every view; the next click
    // chooses a row of it or only closes it. Replaces a menu still open.
    void popupMenu(std::unique_ptr<CPopupMenu> menu, const CPoint& where);
    const CPopupMenu* getPopupMenu() const { return menu.get(); }

    // Text editing: opens the native box over field (in window pixels); ends an edit in progress
    // (report: apply the typed text, otherwise drop it).
    void beginTextEdit(CTextEdit* field);
    void endTextEdit(bool report);
    CTextEdit* getEditingTextEdit() const { return editing; }

    // Opens address in the user's web browser, where the backend has one.
    void openWebPage(const char* address);

    // A pixel of the back buffer, in window pixels (black outside it).
    CColor pixel(CCoord x, CCoord y) const;

    gui::FramePlatform& platform() const { return *backend; }

private:
    void drawBackground(const CRect& area);
    // Takes the menu down, redraws what it covered, then tells its owner of
    // the row chosen (none: -1).
    void closePopupMenu(int chosenRow);

    CPoint logical(const CPoint& window) const;

    // Counts the input being handled for as long as it lives.
    class InputScope {
    public:
        explicit InputScope(CFrame& frame) : owner(frame) { ++owner.handlingInput; }
        ~InputScope() { --owner.handlingInput; }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        CFrame& owner;
    };

    CRect size;
    CCoord scale;
    CEditor* editor;
    CBitmap* background = nullptr;
    std::vector<CView*> views;
    CView* tracker = nullptr;
    CTextEdit* editing = nullptr;
    std::unique_ptr<CPopupMenu> menu;
    bool drawn = false;
    int handlingInput = 0;
    bool processingEvents = false;
    std::unique_ptr<gui::FramePlatform> backend;
};
