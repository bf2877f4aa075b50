// The kit's Win32 backend in a real window under Wine: bitmaps from this
// program's own resources, the frame painted from its back buffer, mouse and
// keyboard driven by window messages.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/module_instance.h"
#include "platform/gui/vstgui.h"
#include "tests/gui/kit_fixture.h"
#include "tools/screenshot/host_window.h"

namespace {

using kit_test::CountingEditor;
using kit_test::RecordingListener;
using vantrel::hostwindow::capture;
using vantrel::hostwindow::HostWindow;
using vantrel::hostwindow::Image;

void pump() { HostWindow::pump(); }

CColor colorAt(const Image& image, int x, int y) { return CColor::fromPacked(image.at(x, y)); }

// A pixel of a window as it is on screen.
CColor screenPixel(HWND window, int x, int y) {
    const Image image = capture(window);
    if (!image.contains(x, y)) return kBlackCColor;
    return colorAt(image, x, y);
}

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// The program's BITMAP resource id, handed over as the Windows editor hands
// its bitmaps: by ID alone.
CBitmap* moduleBitmap(long id) {
    gui::BitmapResource resource;
    resource.id = id;
    return new CBitmap(resource);
}

class Win32Kit : public ::testing::Test {
protected:
    void SetUp() override {
        gui::setModuleInstance(GetModuleHandleA(nullptr));
        host = std::make_unique<HostWindow>(483, 354, "kit");
        parent = host->handle();
        ASSERT_NE(parent, nullptr);

        background = moduleBitmap(128);
        track = moduleBitmap(129);
        handle = moduleBitmap(130);
        frame = std::make_unique<CFrame>(CRect(0, 0, 483, 354), parent, &editor);
        editor.setFrame(frame.get());
        frame->setBackground(background);
        slider =
            new CHorizontalSlider(CRect(138, 60, 337, 77), &listener, 0, 139, 320, handle, track, CPoint(0, 0), kLeft);
        slider->setDefaultValue(0.333f);
        frame->addView(slider);
        field = new CTextEdit(CRect(348, 102, 429, 114), &listener, 333, nullptr, background, 0);
        field->setBackOffset(CPoint(348, 102));
        field->setFont(kNormalFont);
        field->setFontColor(kBlackCColor);
        field->setHoriAlign(kLeftText);
        field->setText("auto");
        frame->addView(field);
        window = static_cast<HWND>(frame->getSystemWindow());
        ASSERT_NE(window, nullptr);
        pump();
        editor.idle();
        pump();
    }

    void TearDown() override {
        editor.setFrame(nullptr);
        frame.reset();
        for (CBitmap* b : {background, track, handle})
            if (b) b->forget();
        host.reset();
    }

    HWND editBox() const { return FindWindowExA(window, nullptr, "EDIT", nullptr); }

    std::unique_ptr<HostWindow> host;
    HWND parent = nullptr;
    HWND window = nullptr;
    CountingEditor editor;
    RecordingListener listener;
    CBitmap* background = nullptr;
    CBitmap* track = nullptr;
    CBitmap* handle = nullptr;
    std::unique_ptr<CFrame> frame;
    CHorizontalSlider* slider = nullptr;
    CTextEdit* field = nullptr;
};

}  // namespace

TEST_F(Win32Kit, BitmapsLoadFromTheModuleResources) {
    EXPECT_EQ(background->getWidth(), 483);
    EXPECT_EQ(background->getHeight(), 354);
    EXPECT_EQ(track->getWidth(), 199);
    EXPECT_EQ(handle->getHeight(), 17);
    EXPECT_EQ(handle->getPixel(0, 0), kWhiteCColor);
    CBitmap* missing = moduleBitmap(4242);
    EXPECT_EQ(missing->getWidth(), 0);
    missing->forget();
}

TEST_F(Win32Kit, WindowIsAChildOfTheHostAndShowsTheBackBuffer) {
    EXPECT_EQ(GetParent(window), parent);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 483);
    EXPECT_EQ(client.bottom, 354);
    // Handle at value 0 over the track, the background elsewhere.
    const CPoint probes[] = {{5, 5}, {147, 68}, {139, 60}, {300, 68}, {400, 300}};
    for (const CPoint& p : probes) {
        EXPECT_EQ(screenPixel(window, p.h, p.v), frame->pixel(p.h, p.v)) << p.h << "," << p.v;
    }
    EXPECT_EQ(frame->pixel(5, 5), background->getPixel(5, 5));
    EXPECT_EQ(frame->pixel(139, 60), track->getPixel(1, 0));  // white handle corner left out
    EXPECT_EQ(frame->pixel(147, 68), handle->getPixel(8, 8));
    // A repaint request redraws from the back buffer.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(screenPixel(window, 147, 68), handle->getPixel(8, 8));
}

TEST_F(Win32Kit, MouseMessagesDragTheSliderAndCtrlClickResets) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(147, 68));
    EXPECT_EQ(GetCapture(), window);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, at(147 + 181, 68));
    SendMessageA(window, WM_MOUSEMOVE, 0, at(147 + 10, 68));                       // no button: ignored
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(147 + 181, 68));  // Shift down: no jump
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(147 + 181 - 100, 68));
    SendMessageA(window, WM_LBUTTONUP, MK_SHIFT, at(147 + 181 - 100, 68));
    EXPECT_NE(GetCapture(), window);
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_FLOAT_EQ(listener.heard[0].value, 1.0f);
    EXPECT_NEAR(listener.heard[1].value, 1.0f - 100.0f / 181.0f / 10.0f, 1e-6);
    // Drawn on screen during the drag, not only at the next idle.
    const CCoord left = slider->handlePosition(slider->getValue());
    EXPECT_EQ(screenPixel(window, left + 8, 68), handle->getPixel(8, 8));

    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at(200, 68));
    SendMessageA(window, WM_LBUTTONUP, MK_CONTROL, at(200, 68));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.333f);
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST_F(Win32Kit, EditBoxTakesTypedTextAndReturnEndsIt) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(360, 108));
    SendMessageA(window, WM_LBUTTONUP, 0, at(360, 108));
    HWND box = editBox();
    ASSERT_NE(box, nullptr);
    char text[64] = {};
    GetWindowTextA(box, text, sizeof text);
    EXPECT_STREQ(text, "auto");
    EXPECT_EQ(GetFocus(), box);
    for (char c : std::string("120")) SendMessageA(box, WM_CHAR, static_cast<WPARAM>(c), 1);
    pump();
    // Readable while typing: a white box.
    RECT r;
    GetClientRect(box, &r);
    EXPECT_EQ(screenPixel(box, r.right - 2, r.bottom / 2), kWhiteCColor);
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_STREQ(field->getText(), "120");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].tag, 333);
    // The field shows the new text in dark ink over the background again.
    const Image shown = capture(window);
    ASSERT_TRUE(shown.contains(428, 113));
    int ink = 0;
    for (int y = 102; y < 114; ++y)
        for (int x = 348; x < 380; ++x) {
            const CColor c = colorAt(shown, x, y);
            ink += c.red < 100 && c.green < 100 && c.blue < 100;
        }
    EXPECT_GT(ink, 5);
    EXPECT_EQ(colorAt(shown, 428, 103), background->getPixel(428, 103));
}

TEST_F(Win32Kit, LeavingTheBoxEndsTheEditAndAnUnchangedTextIsNotReported) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(360, 108));
    SendMessageA(window, WM_LBUTTONUP, 0, at(360, 108));
    HWND box = editBox();
    ASSERT_NE(box, nullptr);
    SetFocus(parent);  // focus leaves the field
    pump();
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(listener.heard.empty());

    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(360, 108));
    SendMessageA(window, WM_LBUTTONUP, 0, at(360, 108));
    box = editBox();
    ASSERT_NE(box, nullptr);
    SendMessageA(box, WM_CHAR, 'x', 1);
    SendMessageA(box, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_STREQ(field->getText(), "x");
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(Win32Kit, DeletingTheFrameDestroysItsWindowsFirst) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(360, 108));
    SendMessageA(window, WM_LBUTTONUP, 0, at(360, 108));
    HWND box = editBox();
    ASSERT_NE(box, nullptr);
    SendMessageA(box, WM_CHAR, 'x', 1);
    editor.setFrame(nullptr);
    frame.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(listener.heard.empty());
    // The window class goes with the last frame and comes back with the next.
    auto again = std::make_unique<CFrame>(CRect(0, 0, 100, 100), parent, &editor);
    EXPECT_TRUE(IsWindow(static_cast<HWND>(again->getSystemWindow())));
}
