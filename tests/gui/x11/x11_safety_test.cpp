// The X11 backend against bad hosts: no display, no or a bogus parent
// window, a host that destroys its window under the editor, idle from
// another thread or never, and many open/close cycles.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/x11/error_trap.h"
#include "tests/gui/x11/editor_frame.h"
#include "tests/gui/x11/x_test_host.h"

namespace {

using kit_test::CountingEditor;
using kit_test::RecordingListener;
using x11_test::pumpUntil;
using x11_test::TestHost;

using x11_test::EditorFrame;
using x11_test::kHeight;
using x11_test::kWidth;

// The host's own X error handlers: count what reaches them.
int gHostErrors = 0;
int gHostBrokenConnections = 0;
int countingHandler(Display*, XErrorEvent*) {
    ++gHostErrors;
    return 0;
}
int countingBrokenHandler(Display*) {
    ++gHostBrokenConnections;
    return 0;
}

// Installs the counting handlers for a test and checks that they are the
// ones in place afterwards (nothing of ours left behind).
class HostErrorHandler {
public:
    HostErrorHandler()
        : before(XSetErrorHandler(countingHandler)), beforeBroken(XSetIOErrorHandler(countingBrokenHandler)) {
        gHostErrors = 0;
        gHostBrokenConnections = 0;
    }
    ~HostErrorHandler() {
        XSetIOErrorHandler(beforeBroken);
        XSetErrorHandler(before);
    }
    bool stillInstalled() {
        const bool errors = XSetErrorHandler(countingHandler) == countingHandler;
        const bool broken = XSetIOErrorHandler(countingBrokenHandler) == countingBrokenHandler;
        return errors && broken;
    }

private:
    XErrorHandler before;
    XIOErrorHandler beforeBroken;
};

// The numbers of this process's open file descriptors.
std::vector<int> descriptorList() {
    std::vector<int> list;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(d))
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(d))
                list.push_back(std::atoi(entry->d_name));
        closedir(d);
    }
    std::sort(list.begin(), list.end());
    return list;
}

int openDescriptors() { return static_cast<int>(descriptorList().size()); }

long residentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// DISPLAY for one scope: kept, unset, or naming a server that is not there.
enum class DisplaySetting { kKept, kUnset, kNoServer };
class DisplayVariable {
public:
    explicit DisplayVariable(DisplaySetting setting) {
        if (const char* old = std::getenv("DISPLAY")) saved = old;
        if (setting == DisplaySetting::kUnset) unsetenv("DISPLAY");
        if (setting == DisplaySetting::kNoServer) setenv("DISPLAY", ":4093", 1);
    }
    ~DisplayVariable() { setenv("DISPLAY", saved.c_str(), 1); }

private:
    std::string saved;
};

struct BadOpen {
    const char* name;
    DisplaySetting display;
    enum Parent { kHostWindow, kNone, kBogus, kDestroyed } parent;
};

void PrintTo(const BadOpen& c, std::ostream* out) { *out << c.name; }

class X11BadOpen : public ::testing::TestWithParam<BadOpen> {};

TEST_P(X11BadOpen, FailsCleanlyAndLeavesTheHostAlone) {
    const BadOpen& c = GetParam();
    TestHost host(kWidth, kHeight);
    void* parent = host.parentHandle();
    if (c.parent == BadOpen::kNone) parent = nullptr;
    if (c.parent == BadOpen::kBogus) parent = reinterpret_cast<void*>(uintptr_t{0x1fffff0});
    if (c.parent == BadOpen::kDestroyed) {
        Window gone = XCreateSimpleWindow(host.display(), host.window(), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(host.display(), gone);
        host.sync();
        parent = reinterpret_cast<void*>(static_cast<uintptr_t>(gone));
    }
    HostErrorHandler handler;
    const int descriptors = openDescriptors();
    CountingEditor editor;
    RecordingListener listener;
    {
        DisplayVariable display(c.display);
        EXPECT_THROW(EditorFrame(parent, editor, listener), std::runtime_error);
    }
    EXPECT_EQ(gHostErrors, 0);
    EXPECT_TRUE(handler.stillInstalled());
    EXPECT_EQ(openDescriptors(), descriptors);  // no display connection left open
    EXPECT_EQ(CBitmap::liveCount(), 0);
    host.sync();
    EXPECT_EQ(host.childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(X11Backend, X11BadOpen,
                         ::testing::Values(BadOpen{"NoDisplay", DisplaySetting::kUnset, BadOpen::kHostWindow},
                                           BadOpen{"NoServer", DisplaySetting::kNoServer, BadOpen::kHostWindow},
                                           BadOpen{"NoParent", DisplaySetting::kKept, BadOpen::kNone},
                                           BadOpen{"BogusId", DisplaySetting::kKept, BadOpen::kBogus},
                                           BadOpen{"DestroyedWindow", DisplaySetting::kKept, BadOpen::kDestroyed}),
                         [](const ::testing::TestParamInfo<BadOpen>& info) { return std::string(info.param.name); });

TEST(X11Backend, ATrapKeepsItsDisplaysErrorsAndPassesTheHostsOn) {
    TestHost host(kWidth, kHeight);
    Display* ours = XOpenDisplay(nullptr);
    ASSERT_NE(ours, nullptr);
    const Window bogus = 0x1fffff0;
    HostErrorHandler handler;
    {
        gui::ErrorTrap outer(ours);
        {
            gui::ErrorTrap inner(ours);
            XMapWindow(ours, bogus);
            EXPECT_TRUE(inner.failed());
        }
        EXPECT_FALSE(outer.failed());       // the inner trap had it
        XMapWindow(host.display(), bogus);  // the host's own mistake
        host.sync();
        EXPECT_EQ(gHostErrors, 1);
        XUnmapWindow(ours, bogus);  // on its way when the trap ends
    }
    EXPECT_EQ(gHostErrors, 1);
    EXPECT_TRUE(handler.stillInstalled());
    XCloseDisplay(ours);
}

TEST(X11Backend, TheHostDestroyingItsWindowUnderTheEditorRaisesNoErrorOfOurs) {
    TestHost host(kWidth, kHeight);
    CountingEditor editor;
    RecordingListener listener;
    HostErrorHandler handler;
    {
        EditorFrame editorFrame(host.parentHandle(), editor, listener);
        editorFrame.pump();
        host.destroyWindow();
        // Drawing and events before and after the server tells us.
        editorFrame.slider->setValue(1.0f);
        editorFrame.frame->idle();
        for (int i = 0; i < 5; ++i) editorFrame.pump();
        editorFrame.slider->setValue(0.5f);
        editorFrame.pump();
    }
    EXPECT_EQ(gHostErrors, 0);
    EXPECT_TRUE(handler.stillInstalled());
}

TEST(X11Backend, LosingTheServerConnectionDoesNotEndTheHost) {
    TestHost host(kWidth, kHeight);
    CountingEditor editor;
    RecordingListener listener;
    HostErrorHandler handler;
    const std::vector<int> before = descriptorList();
    EditorFrame editorFrame(host.parentHandle(), editor, listener);
    editorFrame.pump();
    // The editor's own connection is the one descriptor that came with it.
    std::vector<int> added;
    const std::vector<int> after = descriptorList();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(shutdown(added[0], SHUT_RDWR), 0);
    // Xlib finds the connection broken at the next request and, left to
    // itself, would end the process there.
    editorFrame.slider->setValue(1.0f);
    for (int i = 0; i < 3; ++i) editorFrame.pump();
    editorFrame.close();
    EXPECT_EQ(gHostBrokenConnections, 0);
    EXPECT_EQ(gHostErrors, 0);
    EXPECT_TRUE(handler.stillInstalled());
    EXPECT_EQ(openDescriptors(), static_cast<int>(before.size()));
    // The server took the editor's window away with its connection; the
    // host's own connection works on.
    EXPECT_EQ(host.childCount(), 0);
}

TEST(X11Backend, AHostWindowWithAnotherVisualGetsTheEditorInItsOwn) {
    // Compositing hosts may give a 32-bit window with alpha: the editor's
    // window keeps a 24-bit visual, so that its pixels are opaque.
    TestHost host(kWidth, kHeight, true);
    if (!host.hasWindow()) GTEST_SKIP() << "no 32-bit visual on this display";
    CountingEditor editor;
    RecordingListener listener;
    HostErrorHandler handler;
    EditorFrame editorFrame(host.parentHandle(), editor, listener);
    const Window window = editorFrame.window();
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(host.display(), window, &attributes));
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_TRUE(pumpUntil([&] { editorFrame.pump(); },
                          [&] { return host.pixel(window, 5, 5) == editorFrame.background->getPixel(5, 5); }));
    EXPECT_EQ(gHostErrors, 0);
}

TEST(X11Backend, IdleFromAnotherThreadWaitsForTheEditorsThread) {
    TestHost host(kWidth, kHeight);
    CountingEditor editor;
    RecordingListener listener;
    EditorFrame editorFrame(host.parentHandle(), editor, listener);
    const Window window = editorFrame.window();
    ASSERT_TRUE(pumpUntil([&] { editorFrame.pump(); },
                          [&] { return host.pixel(window, 147, 68) == editorFrame.frame->pixel(147, 68); }));
    const CColor handleColour = editorFrame.frame->pixel(147, 68);
    // The kit's idle on a host thread of its own: it draws into the back
    // buffer, but nothing reaches the display connection.
    editorFrame.slider->setValue(1.0f);
    std::thread other([&] {
        editorFrame.frame->platform().processEvents();
        editorFrame.editor.idle();
    });
    other.join();
    ASSERT_NE(editorFrame.frame->pixel(147, 68), handleColour);
    for (int i = 0; i < 5; ++i) XSync(host.display(), False);
    EXPECT_EQ(host.pixel(window, 147, 68), handleColour);
    // The editor's own thread shows it.
    EXPECT_TRUE(pumpUntil([&] { editorFrame.frame->platform().processEvents(); },
                          [&] { return host.pixel(window, 147, 68) == editorFrame.frame->pixel(147, 68); }));
}

TEST(X11Backend, AHundredOpenCloseCyclesLeaveNothingBehind) {
    TestHost host(kWidth, kHeight);
    CountingEditor editor;
    RecordingListener listener;
    HostErrorHandler handler;
    // One cycle first: one-time allocations of Xlib (locale, atoms) are made.
    {
        EditorFrame once(host.parentHandle(), editor, listener);
        once.pump();
    }
    const int descriptors = openDescriptors();
    const long resident = residentKilobytes();
    for (int cycle = 0; cycle < 100; ++cycle) {
        EditorFrame editorFrame(host.parentHandle(), editor, listener);
        // Every other one is never idled at all.
        if (cycle % 2) editorFrame.pump();
    }
    host.sync();
    const long grown = residentKilobytes() - resident;
    std::printf("100 open/close cycles: descriptors %d -> %d, resident memory %+ld KiB\n", descriptors,
                openDescriptors(), grown);
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(host.childCount(), 0);
    EXPECT_EQ(CBitmap::liveCount(), 0);
    EXPECT_EQ(gHostErrors, 0);
    EXPECT_TRUE(handler.stillInstalled());
}

}  // namespace
