// The kit's editor base, for any plug-in format: a window opened inside a
// parent window that the host gives, closed, idled, and of a size in pixels
// that the editor decides. A format's adaptor holds the editor and forwards
// the host's requests to these members (plugins/vst2/editor_shim.h for VST 2,
// the gui extension in plugins/clap, the UI entry in plugins/lv2).
//
// Threads: postUpdate may be called from any thread (an atomic flag), and
// setParameter where the subclass says so; all other members belong to the
// user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gui/c_point.h"

class CFrame;

class CEditor {
public:
    CEditor() = default;
    // Deletes a frame that is still open, taking its window down.
    virtual ~CEditor();
    CEditor(const CEditor&) = delete;
    CEditor& operator=(const CEditor&) = delete;

    // Opens the window as a child of parent: an HWND on Win32, an X window
    // id passed as a pointer on X11, any value headless. The base keeps the
    // parent and answers true; the subclass builds its frame after calling
    // it and answers whether the window is up.
    virtual bool open(void* parent);
    // Takes the window down (deletes the frame) and forgets the parent.
    virtual void close();

    // When not already inside this idle: consumes a posted update (calling
    // update()) and lets the frame idle: the backend handles its pending
    // events, then every control whose value changed is redrawn.
    virtual void idle();

    // The window's size in pixels: the logical size the subclass set (0 x 0
    // until then) times the scale.
    int getWidth() const { return width * scale; }
    int getHeight() const { return height * scale; }

    // The scale factor asked for (1 unless set to a positive factor), and the
    // whole scale the frame is drawn at: the one the subclass supports
    // nearest to it (supportedScale). A change of that scale while the window
    // is open closes it and opens it again in the same parent, at the new
    // size. Answers whether the scale changed.
    double getScaleFactor() const { return scaleFactor; }
    bool setScaleFactor(double factor);
    int getScale() const { return scale; }
    // The window system's news of a new factor (a window moved to another
    // screen), from inside the window's own messages: applied by the next
    // idle, outside them.
    void requestScaleFactor(double factor) { requestedFactor = factor; }

    // A right click at where (logical coordinates) in the open window, for a
    // context menu (CFrame::popupMenu); nothing here.
    virtual void contextMenu(const CPoint& /*where*/) {}

    // A parameter changed; nothing here.
    virtual void setParameter(int32_t index, float value);
    // Called by idle() for a posted update; nothing here.
    virtual void update() {}
    // Posts an update for the next idle().
    void postUpdate() { updateFlag.store(true, std::memory_order_release); }
    bool isUpdatePosted() const { return updateFlag.load(std::memory_order_acquire); }

    // Lets the editor idle from inside the kit's mouse tracking (each
    // reported change), which also passes through the backend's events.
    virtual void doIdleStuff();

    CFrame* getFrame() const { return frame; }
    // The parent given to the last open, until close.
    void* getParentWindow() const { return parentWindow; }

protected:
    // The scale to draw at for a factor; 1 here (an editor of bitmaps at one
    // size).
    virtual int supportedScale(double /*factor*/) const { return 1; }

    // The logical size (the window's at scale 1).
    void setSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    CFrame* frame = nullptr;

private:
    int width = 0;
    int height = 0;
    double scaleFactor = 1.0;
    int scale = 1;
    double requestedFactor = 0.0;  // none
    void* parentWindow = nullptr;
    std::atomic<bool> updateFlag{false};
    bool inIdle = false;
};
