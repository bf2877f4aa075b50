// The editor in the host's window: Win32 on Windows, X11 on Linux, embedded
// only (no floating window), at the size the editor answers: its
// background's times the scale the host sets (set_scale) or picks by
// resizing (whole scales only, the aspect fixed). Idle comes from a host timer and, where the backend has
// a display connection of its own and the host watches descriptors, from
// that connection's descriptor.
// All of it runs on the main thread; the editor reaches the audio side only
// through the plug-in's EditController (atomics and the edit queue).
#include "plugins/clap/gui.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/shown_values.h"
#include "editor/vantrel_editor.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/display_scale.h"
#include "platform/gui/frame_platform.h"

namespace vantrel::clapfx {

class PluginEditor {
public:
    static constexpr uint32_t kTimerPeriodMs = 30;

    explicit PluginEditor(ClapPlugin& plugin) : owner(plugin), editor(plugin) {
        const clap::Host* host = plugin.host();
        timers = static_cast<const clap::HostTimerSupport*>(host->get_extension(host, clap::kExtTimerSupport));
        hostGui = static_cast<const clap::HostGui*>(host->get_extension(host, clap::kExtGui));
        fds = static_cast<const clap::HostPosixFdSupport*>(host->get_extension(host, clap::kExtPosixFdSupport));
        if (timers && timers->register_timer && timers->register_timer(host, kTimerPeriodMs, &timer)) hasTimer = true;
            // Until the host sets a scale: the display's own (Xft.dpi) on X11,
            // 1 on Windows (the host's set_scale tells); a zoom the user chose
            // (kept in the state) comes before either.
#if defined(_WIN32)
        editor.setScaleFactor(1.0);
#else
        editor.setScaleFactor(gui::displayScaleFactor(nullptr));
#endif
    }

    ~PluginEditor() {
        closeWindow();
        if (hasTimer && timers->unregister_timer) timers->unregister_timer(owner.host(), timer);
    }

    bool complete() const { return editor.isComplete(); }

    uint32_t width() const { return static_cast<uint32_t>(editor.getWidth()); }
    uint32_t height() const { return static_cast<uint32_t>(editor.getHeight()); }

    // The editor follows with the scale it supports nearest to factor, in a
    // new window of the new size when open (a new display connection: its
    // descriptor is watched anew).
    void setScale(double factor) {
        if (VantrelEditor::scaleFor(factor) == editor.getScale()) {
            editor.setScaleFactor(factor);
            return;
        }
        unwatchDescriptor();
        editor.setScaleFactor(factor);
        if (editor.isOpen()) watchDescriptor();
    }

    bool setParent(const clap::Window* window) {
        if (!window || !window->api || std::strcmp(window->api, kApi) != 0) return false;
        closeWindow();
#if defined(_WIN32)
        void* parent = window->win32;
#else
        void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window->x11));
#endif
        if (!parent || !editor.open(parent)) return false;
        watchDescriptor();
        return true;
    }

    // Follows the values the host or the audio side changed, then lets the
    // kit handle its events and redraw.
    void idle() {
        if (!editor.isOpen()) return;
        const int scale = editor.getScale();
        shown.idle(owner, editor);
        if (editor.getScale() != scale) followZoom();
    }

    bool onTimer(clap::Id id) {
        if (!hasTimer || id != timer) return false;
        idle();
        return true;
    }

    void onFd(int fd) {
        if (fd == watchedFd) idle();
    }

    static constexpr const char* kApi =
#if defined(_WIN32)
        clap::kWindowApiWin32;
#else
        clap::kWindowApiX11;
#endif

private:
    void watchDescriptor() {
        CFrame* frame = editor.getFrame();
        const int fd = frame ? frame->platform().eventDescriptor() : -1;
        if (fd < 0 || !fds || !fds->register_fd) return;
        if (fds->register_fd(owner.host(), fd, clap::kPosixFdRead | clap::kPosixFdError)) watchedFd = fd;
    }

    // The user chose another zoom: the editor is open again in a new window
    // (another display connection); the host is asked for the new size.
    void followZoom() {
        unwatchDescriptor();
        if (editor.isOpen()) watchDescriptor();
        if (hostGui && hostGui->request_resize) hostGui->request_resize(owner.host(), width(), height());
    }

    void unwatchDescriptor() {
        if (watchedFd >= 0 && fds->unregister_fd) fds->unregister_fd(owner.host(), watchedFd);
        watchedFd = -1;
    }

    void closeWindow() {
        unwatchDescriptor();
        if (editor.isOpen()) editor.close();
    }

    ClapPlugin& owner;
    VantrelEditor editor;
    const clap::HostTimerSupport* timers = nullptr;
    const clap::HostPosixFdSupport* fds = nullptr;
    const clap::HostGui* hostGui = nullptr;
    clap::Id timer = clap::kInvalidId;
    bool hasTimer = false;
    int watchedFd = -1;
    ShownValues shown;
};

namespace {

ClapPlugin& self(const clap::Plugin* p) { return ClapPlugin::of(p); }

bool supported(const char* api, bool floating) { return api && !floating && std::strcmp(api, PluginEditor::kApi) == 0; }

bool CLAP_ABI isApiSupported(const clap::Plugin*, const char* api, bool floating) { return supported(api, floating); }

bool CLAP_ABI preferredApi(const clap::Plugin*, const char** api, bool* floating) {
    if (api) *api = PluginEditor::kApi;
    if (floating) *floating = false;
    return true;
}

bool CLAP_ABI create(const clap::Plugin* p, const char* api, bool floating) {
    ClapPlugin& plugin = self(p);
    if (!supported(api, floating) || plugin.editor()) return false;
    PluginEditor* editor = nullptr;
    try {
        editor = new (std::nothrow) PluginEditor(plugin);
    } catch (...) {
        editor = nullptr;
    }
    if (editor && !editor->complete()) {
        delete editor;
        editor = nullptr;
    }
    plugin.setEditor(editor);
    return editor != nullptr;
}

void CLAP_ABI destroy(const clap::Plugin* p) { destroyEditor(self(p)); }

// The host's factor for the window system's pixels (X11, Win32): the editor
// draws at the whole scale nearest to it.
bool CLAP_ABI setScale(const clap::Plugin* p, double scale) {
    PluginEditor* editor = self(p).editor();
    if (!editor || !(scale > 0.0)) return false;
    editor->setScale(scale);
    return true;
}

bool CLAP_ABI getSize(const clap::Plugin* p, uint32_t* width, uint32_t* height) {
    const PluginEditor* editor = self(p).editor();
    if (!editor || !width || !height) return false;
    *width = editor->width();
    *height = editor->height();
    return true;
}

// Resizing by dragging snaps to the scales: the aspect stays the
// background's.
bool CLAP_ABI canResize(const clap::Plugin*) { return true; }

bool CLAP_ABI resizeHints(const clap::Plugin*, clap::GuiResizeHints* hints) {
    const CPoint size = VantrelEditor::windowSize();
    if (!hints || size.h <= 0 || size.v <= 0) return false;
    *hints = clap::GuiResizeHints{true, true, true, static_cast<uint32_t>(size.h), static_cast<uint32_t>(size.v)};
    return true;
}

// The window of the scale nearest to the size asked for.
bool CLAP_ABI adjustSize(const clap::Plugin*, uint32_t* width, uint32_t* height) {
    const CPoint size = VantrelEditor::windowSize();
    if (!width || !height || size.h <= 0 || size.v <= 0) return false;
    const int scale = VantrelEditor::scaleFitting(*width, *height);
    *width = static_cast<uint32_t>(size.h * scale);
    *height = static_cast<uint32_t>(size.v * scale);
    return true;
}

// Only a size of one of the scales, which the editor then takes; a host
// asking before it created the editor is told whether an editor would
// open at that size.
bool CLAP_ABI setSize(const clap::Plugin* p, uint32_t width, uint32_t height) {
    const CPoint size = VantrelEditor::windowSize();
    const int scale = VantrelEditor::scaleFitting(width, height);
    if (size.h <= 0 || width != static_cast<uint32_t>(size.h * scale) ||
        height != static_cast<uint32_t>(size.v * scale))
        return false;
    if (PluginEditor* editor = self(p).editor()) {
        // A size picked by dragging is the user's choice too: it replaces a
        // zoom chosen in the menu.
        if (self(p).editorZoom()) self(p).setEditorZoom(scale);
        editor->setScale(scale);
    }
    return true;
}

bool CLAP_ABI setParent(const clap::Plugin* p, const clap::Window* window) {
    PluginEditor* editor = self(p).editor();
    return editor && editor->setParent(window);
}

bool CLAP_ABI setTransient(const clap::Plugin*, const clap::Window*) { return false; }

void CLAP_ABI suggestTitle(const clap::Plugin*, const char*) {}

// Embedded: the window shows with the host's and hides with it.
bool CLAP_ABI show(const clap::Plugin* p) { return self(p).editor() != nullptr; }
bool CLAP_ABI hide(const clap::Plugin* p) { return self(p).editor() != nullptr; }

const clap::PluginGui kGui = {isApiSupported, preferredApi, create,       destroy,    setScale,
                              getSize,        canResize,    resizeHints,  adjustSize, setSize,
                              setParent,      setTransient, suggestTitle, show,       hide};

void CLAP_ABI onTimer(const clap::Plugin* p, clap::Id id) {
    if (PluginEditor* editor = self(p).editor()) editor->onTimer(id);
}
const clap::PluginTimerSupport kTimerSupport = {onTimer};

void CLAP_ABI onFd(const clap::Plugin* p, int fd, uint32_t) {
    if (PluginEditor* editor = self(p).editor()) editor->onFd(fd);
}
const clap::PluginPosixFdSupport kFdSupport = {onFd};

}  // namespace

const void* guiExtension(ClapPlugin&, const char* id) {
    if (std::strcmp(id, clap::kExtGui) == 0) return &kGui;
    if (std::strcmp(id, clap::kExtTimerSupport) == 0) return &kTimerSupport;
#if !defined(_WIN32)
    if (std::strcmp(id, clap::kExtPosixFdSupport) == 0) return &kFdSupport;
#endif
    return nullptr;
}

void destroyEditor(ClapPlugin& instance) {
    PluginEditor* editor = instance.editor();
    instance.setEditor(nullptr);
    delete editor;
}

}  // namespace vantrel::clapfx
