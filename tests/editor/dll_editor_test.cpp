// The shipped DLL's editor in a real host window: opened through the
// dispatcher, driven with window messages, read back pixel by pixel and
// compared with what the DLL's own bitmaps and the editor's text put there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "iat_hook.h"
#include "tests/editor/dll_editor_pixels.h"
#include "tools/screenshot/host_window.h"
#include "tools/testhost/test_host.h"

using vantrel::hostwindow::HostWindow;
using vantrel::testhost::HostCall;
using vantrel::testhost::TestHost;

namespace {

using namespace dll_editor_test;

constexpr float kTempo120 = vantrel::kFallbackTempoValue;

// The ShellExecuteA calls of the DLL, in place of the shell's.
struct ShellCall {
    std::string verb, file;
    bool noOwner, noParameters, noDirectory;
    INT show;
};
std::vector<ShellCall> shellCalls;
HINSTANCE WINAPI recordShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                    INT show) {
    shellCalls.push_back(
        {verb ? verb : "", file ? file : "", owner == nullptr, parameters == nullptr, directory == nullptr, show});
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));  // success
}

class DllEditorTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { start(GetParam()); }
    void TearDown() override {
        if (host && host->effect()) {
            host->editClose();
            host->close();
        }
        window.reset();
        host.reset();
        if (module) FreeLibrary(module);
    }

    void start(bool hostSendsTime) {
        host = std::make_unique<TestHost>();
        if (hostSendsTime) {
            host->canDoAnswers["sendVstTimeInfo"] = 1;
            host->tempoAtAnswer = 1200000;
        }
        ASSERT_TRUE(host->load()) << host->error();
        ASSERT_NE(host->open(), nullptr);
        module = LoadLibraryA(std::getenv("VANTREL_DLL"));
        ASSERT_NE(module, nullptr);
        art.background = vantrel::hostwindow::loadBitmapResource(module, 128);
        art.horizontalTrack = vantrel::hostwindow::loadBitmapResource(module, 129);
        art.horizontalHandle = vantrel::hostwindow::loadBitmapResource(module, 130);
        art.verticalTrack = vantrel::hostwindow::loadBitmapResource(module, 131);
        art.verticalHandle = vantrel::hostwindow::loadBitmapResource(module, 132);
        art.tabSwitch = vantrel::hostwindow::loadBitmapResource(module, 133);
        ASSERT_EQ(art.background.width, kWidth);
        ASSERT_EQ(art.horizontalHandle.width, 17);
        ASSERT_EQ(art.tabSwitch.height, 50);

        ERect* rect = nullptr;
        ASSERT_EQ(host->editGetRect(&rect), 1);
        ASSERT_NE(rect, nullptr);
        window = std::make_unique<HostWindow>(rect->right - rect->left, rect->bottom - rect->top, "host");
        ASSERT_NE(window->handle(), nullptr);
        openEditor();
    }

    void openEditor() {
        ASSERT_EQ(host->editOpen(window->handle()), 1);
        editor = window->editorWindow();
        ASSERT_NE(editor, nullptr);
        idle();
    }
    void closeEditor() {
        host->editClose();
        HostWindow::pump();
        editor = nullptr;
    }
    void idle() {
        for (int i = 0; i < 3; ++i) {
            HostWindow::pump();
            host->editIdle();
        }
        HostWindow::pump();
    }
    Image shot() { return vantrel::hostwindow::capture(editor); }

    void send(UINT message, WPARAM wParam, int x, int y) {
        SendMessageA(editor, message, wParam, MAKELPARAM(x, y));
        HostWindow::pump();
    }
    void click(int x, int y) {
        send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        send(WM_LBUTTONUP, 0, x, y);
        idle();
    }
    // Grabs the handle at (x, y) and drags it to (toX, toY) in steps.
    void drag(int x, int y, int toX, int toY) {
        send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i)
            send(WM_MOUSEMOVE, MK_LBUTTON, x + (toX - x) * i / kSteps, y + (toY - y) * i / kSteps);
        send(WM_LBUTTONUP, 0, toX, toY);
        idle();
    }
    // Clicks the tempo field, types into the edit box that opens and
    // presses Return. Other programs on the same display may take the
    // keyboard focus meanwhile, which ends the edit early (as leaving the
    // field does); the entry is then made again, and only the calls of the
    // last attempt are kept.
    void typeTempo(const std::string& text) {
        constexpr int kAttempts = 5;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            host->clearCalls();
            if (typeTempoOnce(text)) return;
        }
        ADD_FAILURE() << "the edit box never stayed open for typing \"" << text << '"';
    }
    bool typeTempoOnce(const std::string& text) {
        const Box& field = kTextFields[1];
        click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
        HWND box = FindWindowExA(editor, nullptr, "EDIT", nullptr);
        if (!box) return false;
        for (char c : text) {
            if (!IsWindow(box)) return false;
            SendMessageA(box, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        }
        if (!IsWindow(box)) return false;
        char typed[256] = {};
        GetWindowTextA(box, typed, sizeof typed);
        if (std::string(typed) != text) return false;
        SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
        idle();
        EXPECT_EQ(FindWindowExA(editor, nullptr, "EDIT", nullptr), nullptr) << "the edit box stays open";
        return true;
    }

    float parameter(VstInt32 index) { return host->getParameter(index); }

    // Checks the whole window against what the parameters put there.
    void expectWindowShows(const Image& image, const std::vector<std::string>& texts, bool makerTab) {
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        // Outside the controls: the background.
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool inControl = kTabSwitch.contains(x, y);
                for (const Box& b : kHorizontalSliders) inControl = inControl || b.contains(x, y);
                for (const Box& b : kVerticalSliders) inControl = inControl || b.contains(x, y);
                for (const Box& b : kTextFields) inControl = inControl || b.contains(x, y);
                if (!inControl && image.at(x, y) != art.background.at(x, y)) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels off the background outside the controls";

        for (int i = 0; i < 3; ++i) {
            const int found =
                handlePositionIn(image, art.horizontalTrack, art.horizontalHandle, kHorizontalSliders[i], false);
            EXPECT_NEAR(found, expectedHorizontal(clampedValue(i)), 1) << "horizontal slider " << i;
        }
        for (int i = 0; i < kNumCoefficients; ++i) {
            const int found = handlePositionIn(image, art.verticalTrack, art.verticalHandle, kVerticalSliders[i], true);
            EXPECT_NEAR(found, expectedVertical(clampedValue(kA0 + i)), 1) << "vertical slider " << i;
        }
        Image tab;
        tab.width = art.tabSwitch.width;
        tab.height = art.tabSwitch.height / 2;
        const std::size_t half = std::size_t(tab.width) * std::size_t(tab.height);
        tab.pixels.assign(art.tabSwitch.pixels.begin() + (makerTab ? half : 0),
                          art.tabSwitch.pixels.begin() + (makerTab ? 2 * half : half));
        EXPECT_EQ(mismatches(image, kTabSwitch, tab), 0) << "tab switch, " << (makerTab ? "maker" : "product");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(mismatches(image, kTextFields[i], expectedTextField(art.background, kTextFields[i], texts[i])), 0)
                << "text field " << i << " should read \"" << texts[i] << '"';
    }
    float clampedValue(VstInt32 index) {
        const float v = parameter(index);
        return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    }

    std::unique_ptr<TestHost> host;
    std::unique_ptr<HostWindow> window;
    HMODULE module = nullptr;
    HWND editor = nullptr;
    Artwork art;
};

std::string initialTempoText(bool hostSendsTime) { return hostSendsTime ? "auto" : "120.000  bpm"; }

TEST_P(DllEditorTest, OpensAtItsSizeShowingTheParameters) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(editor, &client));
    EXPECT_EQ(client.right - client.left, kWidth);
    EXPECT_EQ(client.bottom - client.top, kHeight);
    EXPECT_EQ(GetParent(editor), window->handle());
    EXPECT_FLOAT_EQ(parameter(kRate), 0.333f);
    EXPECT_FLOAT_EQ(parameter(kSmoothing), 0.03f);
    const Image image = shot();
    expectWindowShows(image, {"1", initialTempoText(GetParam()), "3.0 %"}, false);
    // Mid travel of the coefficients, the rate handle a third along.
    EXPECT_NEAR(handlePositionIn(image, art.verticalTrack, art.verticalHandle, kVerticalSliders[0], true), 241, 1);
    EXPECT_NEAR(handlePositionIn(image, art.horizontalTrack, art.horizontalHandle, kHorizontalSliders[0], false), 199,
                1);
}

// A new DPI for the editor's window (a host passing WM_DPICHANGED on, or the
// parent moved to another screen): the editor comes back at that DPI's
// scale, drawn from the 2x artwork, effEditGetRect answers the new size and
// the host is asked once to resize its window to it.
TEST_P(DllEditorTest, ANewDpiScalesTheEditorAndAsksTheHostToResize) {
    host->clearCalls();
    SendMessageA(editor, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), 0);
    idle();
    ERect* rect = nullptr;
    ASSERT_EQ(host->editGetRect(&rect), 1);
    EXPECT_EQ(rect->right - rect->left, 2 * kWidth);
    EXPECT_EQ(rect->bottom - rect->top, 2 * kHeight);
    const std::vector<HostCall> resizes = host->callsWithOpcode(audioMasterSizeWindow);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].index, 2 * kWidth);
    EXPECT_EQ(resizes[0].value, 2 * kHeight);
    editor = window->editorWindow();
    ASSERT_NE(editor, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(editor, &client));
    EXPECT_EQ(client.right, 2 * kWidth);
    EXPECT_EQ(client.bottom, 2 * kHeight);
    // The product tab's name is drawn anew, not the 1x pixels doubled.
    const Image image = shot();
    ASSERT_EQ(image.width, 2 * kWidth);
    EXPECT_GT(differencesFromEnlarged(image, kTabSwitch, art.background, 2), 500);
    // Back at 96 dpi: 1x again.
    SendMessageA(editor, 0x02E0, MAKEWPARAM(96, 96), 0);
    idle();
    ASSERT_EQ(host->editGetRect(&rect), 1);
    EXPECT_EQ(rect->right - rect->left, kWidth);
}

TEST_P(DllEditorTest, HandleCornersShowTheTrack) {
    const Image image = shot();
    ASSERT_EQ(art.horizontalHandle.at(0, 0), kWhite);
    ASSERT_EQ(art.verticalHandle.at(0, 0), kWhite);
    const int x = handlePositionIn(image, art.horizontalTrack, art.horizontalHandle, kHorizontalSliders[0], false);
    ASSERT_GE(x, 0);
    const Box& rate = kHorizontalSliders[0];
    const int hw = art.horizontalHandle.width - 1, hh = art.horizontalHandle.height - 1;
    for (auto [cx, cy] : {std::pair{0, 0}, std::pair{hw, 0}, std::pair{0, hh}, std::pair{hw, hh}})
        EXPECT_EQ(image.at(x + cx, rate.top + cy), art.horizontalTrack.at(x + cx - rate.left, cy));
    const Box& a0 = kVerticalSliders[0];
    const int y = handlePositionIn(image, art.verticalTrack, art.verticalHandle, a0, true);
    ASSERT_GE(y, 0);
    const int vw = art.verticalHandle.width - 1, vh = art.verticalHandle.height - 1;
    for (auto [cx, cy] : {std::pair{0, 0}, std::pair{vw, 0}, std::pair{0, vh}, std::pair{vw, vh}})
        EXPECT_EQ(image.at(a0.left + cx, y + cy), art.verticalTrack.at(cx, y + cy - a0.top));
}

TEST_P(DllEditorTest, ReopensWithEveryControlBackOnTheFirstTab) {
    vantrel::iat::ImportHook hook(module, "shell32.dll", "ShellExecuteA", reinterpret_cast<void*>(&recordShellExecute));
    ASSERT_TRUE(hook.installed());
    click(kTabSwitch.right - 10, 20);
    host->setParameter(kRate, 0.5f);
    host->setParameter(kSmoothing, 1.0f);
    host->setParameter(kA2, 0.25f);
    idle();
    expectWindowShows(shot(), {"5", initialTempoText(GetParam()), "100.0 %"}, true);
    closeEditor();
    EXPECT_EQ(window->editorWindow(), nullptr);
    host->setParameter(kB1, 1.0f);
    host->setParameter(kTempo, 0.5f);
    openEditor();
    RECT client{};
    ASSERT_TRUE(GetClientRect(editor, &client));
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    expectWindowShows(shot(), {"5", "259.500  bpm", "100.0 %"}, false);
}

TEST_P(DllEditorTest, DraggingASliderTellsTheHost) {
    host->clearCalls();
    const Box& rate = kHorizontalSliders[0];
    const int grab = expectedHorizontal(0.333f) + 8;
    drag(grab, 68, grab + 400, 68);
    std::vector<HostCall> automations = host->callsWithOpcode(audioMasterAutomate);
    ASSERT_FALSE(automations.empty());
    for (const HostCall& call : automations) EXPECT_EQ(call.index, kRate);
    EXPECT_EQ(automations.back().opt, 1.0f);
    EXPECT_EQ(parameter(kRate), 1.0f);
    const Image image = shot();
    EXPECT_EQ(handlePositionIn(image, art.horizontalTrack, art.horizontalHandle, rate, false), kHorizontalMax);
    expectWindowShows(image, {"infinity", initialTempoText(GetParam()), "3.0 %"}, false);

    host->clearCalls();
    const Box& b1 = kVerticalSliders[3];
    drag(b1.left + 8, expectedVertical(0.5f) + 8, b1.left + 8, expectedVertical(0.5f) + 8 + 30);
    automations = host->callsWithOpcode(audioMasterAutomate);
    ASSERT_FALSE(automations.empty());
    for (const HostCall& call : automations) EXPECT_EQ(call.index, kB1);
    EXPECT_LT(parameter(kB1), 0.5f);
    EXPECT_EQ(automations.back().opt, parameter(kB1));
    expectWindowShows(shot(), {"infinity", initialTempoText(GetParam()), "3.0 %"}, false);
}

TEST_P(DllEditorTest, TypingATempoSetsIt) {
    typeTempo("120");
    EXPECT_FLOAT_EQ(parameter(kTempo), kTempo120);
    const std::vector<HostCall> automations = host->callsWithOpcode(audioMasterAutomate);
    ASSERT_EQ(automations.size(), 1u);
    EXPECT_EQ(automations[0].index, kTempo);
    EXPECT_FLOAT_EQ(automations[0].opt, kTempo120);
    expectWindowShows(shot(), {"1", "120.000  bpm", "3.0 %"}, false);

    typeTempo("abc");
    EXPECT_FLOAT_EQ(parameter(kTempo), kTempo120);
    EXPECT_TRUE(host->callsWithOpcode(audioMasterAutomate).empty());
    expectWindowShows(shot(), {"1", "bad", "3.0 %"}, false);
}

TEST_P(DllEditorTest, TheMakerTabOpensThePageOnce) {
    shellCalls.clear();
    vantrel::iat::ImportHook hook(module, "shell32.dll", "ShellExecuteA", reinterpret_cast<void*>(&recordShellExecute));
    ASSERT_TRUE(hook.installed()) << "the DLL does not import ShellExecuteA";
    const int y = (kTabSwitch.top + kTabSwitch.bottom) / 2;
    click(kTabSwitch.right - 10, y);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].verb, "open");
    EXPECT_EQ(shellCalls[0].file, VANTREL_MAKER_URL);
    EXPECT_TRUE(shellCalls[0].noOwner);
    EXPECT_TRUE(shellCalls[0].noParameters);
    EXPECT_TRUE(shellCalls[0].noDirectory);
    EXPECT_EQ(shellCalls[0].show, SW_SHOWNORMAL);
    expectWindowShows(shot(), {"1", initialTempoText(GetParam()), "3.0 %"}, true);
    click(kTabSwitch.right - 10, y);
    EXPECT_EQ(shellCalls.size(), 1u);
    click(kTabSwitch.left + 10, y);
    EXPECT_EQ(shellCalls.size(), 1u);
    expectWindowShows(shot(), {"1", initialTempoText(GetParam()), "3.0 %"}, false);
    click(kTabSwitch.right - 10, y);
    EXPECT_EQ(shellCalls.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, DllEditorTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "WithHostTime" : "WithoutHostTime");
});

}  // namespace
