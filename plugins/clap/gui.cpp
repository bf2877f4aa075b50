// The editor in the host's window: Win32 on Windows, X11 on Linux, fixed at
// the size the editor answers (its background's) and embedded only (no
// floating window). Idle comes from a host timer and, where the backend has
// a display connection of its own and the host watches descriptors, from
// that connection's descriptor.
// All of it runs on the main thread; the editor reaches the audio side only
// through the plug-in's EditController (atomics and the edit queue).
#include "plugins/clap/gui.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "editor/shown_values.h"
#include "editor/vantrel_editor.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/frame_platform.h"

namespace vantrel::clapfx {

class PluginEditor {
public:
    static constexpr uint32_t kTimerPeriodMs = 30;

    explicit PluginEditor(ClapPlugin& plugin) : owner(plugin), editor(plugin) {
        const clap::Host* host = plugin.host();
        timers = static_cast<const clap::HostTimerSupport*>(host->get_extension(host, clap::kExtTimerSupport));
        fds = static_cast<const clap::HostPosixFdSupport*>(host->get_extension(host, clap::kExtPosixFdSupport));
        if (timers && timers->register_timer && timers->register_timer(host, kTimerPeriodMs, &timer)) hasTimer = true;
    }

    ~PluginEditor() {
        closeWindow();
        if (hasTimer && timers->unregister_timer) timers->unregister_timer(owner.host(), timer);
    }

    bool complete() const { return editor.isComplete(); }

    uint32_t width() const { return static_cast<uint32_t>(editor.getWidth()); }
    uint32_t height() const { return static_cast<uint32_t>(editor.getHeight()); }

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
        shown.idle(owner, editor);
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

    void closeWindow() {
        if (watchedFd >= 0 && fds->unregister_fd) fds->unregister_fd(owner.host(), watchedFd);
        watchedFd = -1;
        if (editor.isOpen()) editor.close();
    }

    ClapPlugin& owner;
    VantrelEditor editor;
    const clap::HostTimerSupport* timers = nullptr;
    const clap::HostPosixFdSupport* fds = nullptr;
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

// The bitmaps have one size: no scaling, no resizing.
bool CLAP_ABI setScale(const clap::Plugin*, double) { return false; }

bool CLAP_ABI getSize(const clap::Plugin* p, uint32_t* width, uint32_t* height) {
    const PluginEditor* editor = self(p).editor();
    if (!editor || !width || !height) return false;
    *width = editor->width();
    *height = editor->height();
    return true;
}

bool CLAP_ABI canResize(const clap::Plugin*) { return false; }

bool CLAP_ABI resizeHints(const clap::Plugin*, clap::GuiResizeHints*) { return false; }

bool CLAP_ABI adjustSize(const clap::Plugin*, uint32_t*, uint32_t*) { return false; }

// Only the editor's own size; a host asking before it created the editor
// is told about the window an editor would open.
bool CLAP_ABI setSize(const clap::Plugin* p, uint32_t width, uint32_t height) {
    if (const PluginEditor* editor = self(p).editor()) return width == editor->width() && height == editor->height();
    const CPoint size = VantrelEditor::windowSize();
    return width == static_cast<uint32_t>(size.h) && height == static_cast<uint32_t>(size.v);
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
