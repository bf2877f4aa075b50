// The shipped shared object's editor in a real X window: the test's own
// top-level window is the host's, the editor is opened into it through the
// dispatcher, driven with XTEST input while the host idles the editor, read
// back with XGetImage and compared with the committed bitmaps.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dirent.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/parameters.h"
#include "platform/gui/backend.h"
#include "resources/bitmap_ids.h"
#include "tests/editor/dll_editor_pixels.h"
#include "tests/gui/committed_bitmap.h"
#include "tests/gui/x11/x_test_host.h"
#include "tools/testhost/test_host.h"

using vantrel::testhost::HostCall;

namespace {

using namespace dll_editor_test;
using namespace vantrel;

constexpr float kTempo120 = kFallbackTempoValue;

// A committed bitmap as the editor draws it (the shared object carries the
// same files compiled in), decoded by the headless backend.
Image committedBitmap(long id) {
    Image image;
    std::vector<uint32_t> pixels;
    if (!gui::loadBitmapResource(kit_test::committedBitmap(id), image.width, image.height, pixels)) return Image{};
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    image.pixels = std::move(pixels);
    return image;
}

int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

class SoEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        art.background = committedBitmap(kBackgroundBitmap);
        art.horizontalTrack = committedBitmap(kHorizontalTrackBitmap);
        art.horizontalHandle = committedBitmap(kHorizontalHandleBitmap);
        art.verticalTrack = committedBitmap(kVerticalTrackBitmap);
        art.verticalHandle = committedBitmap(kVerticalHandleBitmap);
        ASSERT_EQ(art.background.width, kWidth);
        ASSERT_EQ(art.horizontalHandle.width, 17);

        x = std::make_unique<x11_test::TestHost>(kWidth, kHeight);
        ASSERT_TRUE(x->hasXTest());
        host.canDoAnswers["sendVstTimeInfo"] = 1;
        host.tempoAtAnswer = 1200000;
        ASSERT_TRUE(host.load()) << host.error();
        ASSERT_NE(host.open(), nullptr) << host.error();
        openEditor();
    }
    void TearDown() override {
        if (host.effect()) {
            host.editClose();
            host.close();
        }
        x.reset();
    }

    void openEditor() {
        ASSERT_EQ(host.editOpen(x->parentHandle()), 1);
        x->sync();
        editor = firstChild();
        ASSERT_NE(editor, 0u);
        // Shown once the server has exposed it and the editor has idled.
        ASSERT_TRUE(until([&] { return shot().pixels == shownBackground(); })) << "the editor never showed";
    }
    void closeEditor() {
        host.editClose();
        x->sync();
        editor = 0;
    }
    Window firstChild() const {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window first = 0;
        if (XQueryTree(x->display(), x->window(), &root, &parent, &children, &count) && count > 0) first = children[0];
        if (children) XFree(children);
        return first;
    }
    bool until(const std::function<bool()>& done) {
        return x11_test::pumpUntil([this] { host.editIdle(); }, done);
    }
    void idle() {
        for (int i = 0; i < 10; ++i) host.editIdle();
    }

    Image shot() const {
        Image image;
        XImage* picture = XGetImage(x->display(), editor, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!picture) return image;
        image.width = kWidth;
        image.height = kHeight;
        image.pixels.resize(std::size_t(kWidth) * kHeight);
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px)
                image.pixels[std::size_t(py) * kWidth + px] = uint32_t(XGetPixel(picture, px, py) & 0xFFFFFFu);
        XDestroyImage(picture);
        return image;
    }
    // The background with the controls' pixels taken from the screen: what
    // a shot is once the window shows the editor.
    std::vector<uint32_t> shownBackground() const {
        Image image = shot();
        if (image.pixels.empty()) return {};
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px)
                if (!inControl(px, py)) image.pixels[std::size_t(py) * kWidth + px] = art.background.at(px, py);
        return image.pixels;
    }
    static bool inControl(int px, int py) {
        bool in = kTabSwitch.contains(px, py);
        for (const Box& b : kHorizontalSliders) in = in || b.contains(px, py);
        for (const Box& b : kVerticalSliders) in = in || b.contains(px, py);
        for (const Box& b : kTextFields) in = in || b.contains(px, py);
        return in;
    }
    int horizontalHandle(const Image& image, int slider) const {
        return handlePositionIn(image, art.horizontalTrack, art.horizontalHandle, kHorizontalSliders[slider], false);
    }
    int verticalHandle(const Image& image, int slider) const {
        return handlePositionIn(image, art.verticalTrack, art.verticalHandle, kVerticalSliders[slider], true);
    }
    // Every slider's handle where its parameter puts it.
    bool handlesShowParameters() {
        const Image image = shot();
        for (int i = 0; i < 3; ++i)
            if (std::abs(horizontalHandle(image, i) - expectedHorizontal(clamped(i))) > 1) return false;
        for (int i = 0; i < kNumCoefficients; ++i)
            if (std::abs(verticalHandle(image, i) - expectedVertical(clamped(kA0 + i))) > 1) return false;
        return true;
    }
    float clamped(VstInt32 index) {
        const float v = host.getParameter(index);
        return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    }
    // The tempo field shows the kit's white edit box while an edit is open.
    bool tempoBoxOpen() const {
        const Box& field = kTextFields[1];
        return shot().at(field.right - 4, (field.top + field.bottom) / 2) == kWhite;
    }
    // Clicks the tempo field, types text into the kit's edit box and ends
    // the edit with endKey (Return or Escape); false when the box did not
    // open or close.
    bool typeTempo(const char* text, unsigned long endKey) {
        const Box& field = kTextFields[1];
        x->click(editor, (field.left + field.right) / 2, (field.top + field.bottom) / 2);
        if (!until([&] { return tempoBoxOpen(); })) return false;
        x->type(text);
        idle();
        x->tap(endKey);
        if (!until([&] { return !tempoBoxOpen(); })) return false;
        idle();
        return true;
    }
    // The part of image inside box, as an image of its own.
    static Image pieceOf(const Image& image, const Box& box) {
        Image piece;
        piece.width = box.right - box.left;
        piece.height = box.bottom - box.top;
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) piece.pixels.push_back(image.at(px, py));
        return piece;
    }
    // Drags with the button held from (fromX, fromY) to (toX, toY) in steps,
    // idling as a host does between the pointer's moves.
    void drag(int fromX, int fromY, int toX, int toY) {
        x->moveTo(editor, fromX, fromY);
        x->button(true);
        idle();
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            x->moveTo(editor, fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
            idle();
        }
        x->button(false);
        idle();
    }

    Artwork art;
    std::unique_ptr<x11_test::TestHost> x;
    testhost::TestHost host;
    Window editor = 0;
};

TEST_F(SoEditorTest, OpensInTheHostWindowShowingTheArtworkAndTheParameters) {
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x->display(), editor, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(x->parentOf(editor), x->window());
    const Image image = shot();
    int outside = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px)
            if (!inControl(px, py) && image.at(px, py) != art.background.at(px, py)) ++outside;
    EXPECT_EQ(outside, 0) << "pixels off the background outside the controls";
    EXPECT_TRUE(handlesShowParameters());
    EXPECT_NEAR(horizontalHandle(image, 0), expectedHorizontal(kDefaultRate), 1);
    EXPECT_NEAR(verticalHandle(image, 0), expectedVertical(kDefaultCoefficient), 1);
}

TEST_F(SoEditorTest, DraggingASliderAutomatesItAndCtrlClickResetsIt) {
    host.clearCalls();
    const int grab = expectedHorizontal(kDefaultRate) + 8;
    const int y = (kHorizontalSliders[kRate].top + kHorizontalSliders[kRate].bottom) / 2;
    drag(grab, y, grab + 400, y);
    std::vector<HostCall> automations = host.callsWithOpcode(audioMasterAutomate);
    ASSERT_FALSE(automations.empty());
    for (const HostCall& call : automations) EXPECT_EQ(call.index, kRate);
    EXPECT_EQ(automations.back().opt, 1.0f);
    EXPECT_EQ(host.getParameter(kRate), 1.0f);
    EXPECT_TRUE(until([&] { return horizontalHandle(shot(), kRate) == kHorizontalMax; }));

    host.clearCalls();
    const Box& b1 = kVerticalSliders[kB1 - kA0];
    const int grabY = expectedVertical(kDefaultCoefficient) + 8;
    drag(b1.left + 8, grabY, b1.left + 8, grabY + 30);
    automations = host.callsWithOpcode(audioMasterAutomate);
    ASSERT_FALSE(automations.empty());
    for (const HostCall& call : automations) EXPECT_EQ(call.index, kB1);
    EXPECT_LT(host.getParameter(kB1), kDefaultCoefficient);
    EXPECT_EQ(automations.back().opt, host.getParameter(kB1));

    host.clearCalls();
    x->key(XK_Control_L, true);
    x->click(editor, 200, y);
    x->key(XK_Control_L, false);
    ASSERT_TRUE(until([&] { return host.getParameter(kRate) == kDefaultRate; }));
    automations = host.callsWithOpcode(audioMasterAutomate);
    ASSERT_FALSE(automations.empty());
    EXPECT_EQ(automations.back().index, kRate);
    EXPECT_FLOAT_EQ(automations.back().opt, kDefaultRate);
    EXPECT_TRUE(until([&] { return handlesShowParameters(); }));
}

TEST_F(SoEditorTest, TypingATempoAndReturnSetsItEscapeCancels) {
    host.clearCalls();
    const Image autoField = shot();
    ASSERT_TRUE(typeTempo("120", XK_Return));
    EXPECT_EQ(host.getParameter(kTempo), kTempo120);
    std::vector<HostCall> automations = host.callsWithOpcode(audioMasterAutomate);
    ASSERT_EQ(automations.size(), 1u);
    EXPECT_EQ(automations[0].index, kTempo);
    EXPECT_FLOAT_EQ(automations[0].opt, kTempo120);
    const Image set = shot();
    EXPECT_GT(mismatches(set, kTextFields[1], pieceOf(autoField, kTextFields[1])), 0)
        << "the field still shows \"auto\"";

    host.clearCalls();
    ASSERT_TRUE(typeTempo("200", XK_Escape));
    EXPECT_EQ(host.getParameter(kTempo), kTempo120);
    EXPECT_TRUE(host.callsWithOpcode(audioMasterAutomate).empty());
    EXPECT_EQ(shot().pixels, set.pixels) << "the field changed after Escape";

    // Text that is no tempo leaves the tempo where it was.
    ASSERT_TRUE(typeTempo("abc", XK_Return));
    EXPECT_EQ(host.getParameter(kTempo), kTempo120);
    EXPECT_TRUE(host.callsWithOpcode(audioMasterAutomate).empty());
}

TEST_F(SoEditorTest, ReopensWithEveryControlWhereTheParametersAre) {
    host.setParameter(kRate, 0.5f);
    host.setParameter(kA2, 0.25f);
    ASSERT_TRUE(until([&] { return handlesShowParameters(); }));
    closeEditor();
    EXPECT_EQ(x->childCount(), 0);
    host.setParameter(kB1, 1.0f);
    host.setParameter(kSmoothing, 1.0f);
    openEditor();
    EXPECT_TRUE(until([&] { return handlesShowParameters(); }));
    EXPECT_NEAR(verticalHandle(shot(), kB1 - kA0), kVerticalMin, 1);
}

TEST_F(SoEditorTest, AHundredOpenCloseCyclesLeaveNoWindowOrDescriptor) {
    closeEditor();
    const int before = openDescriptors();
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_EQ(host.editOpen(x->parentHandle()), 1) << "cycle " << cycle;
        host.editIdle();
        host.editClose();
    }
    x->sync();
    EXPECT_EQ(x->childCount(), 0);
    EXPECT_EQ(openDescriptors(), before);
    // Deleting the plug-in with its editor open takes the window down too.
    ASSERT_EQ(host.editOpen(x->parentHandle()), 1);
    host.close();
    x->sync();
    EXPECT_EQ(x->childCount(), 0);
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(SoEditorTest, IdleFromAnotherThreadOrNeverDoesNoHarm) {
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; i < 200; ++i) {
            host.editIdle();
            host.setParameter(kRate, float(i % 10) / 10.0f);
        }
        done = true;
    });
    other.join();
    ASSERT_TRUE(done);
    host.setParameter(kRate, 0.75f);
    EXPECT_TRUE(until([&] { return handlesShowParameters(); }));

    // Never idled: opened, changed and closed without a single idle call.
    closeEditor();
    ASSERT_EQ(host.editOpen(x->parentHandle()), 1);
    host.setParameter(kRate, 0.25f);
    host.editClose();
    x->sync();
    EXPECT_EQ(x->childCount(), 0);
}

TEST_F(SoEditorTest, NoParentAnInvalidWindowOrNoDisplayAnswerZero) {
    closeEditor();
    EXPECT_EQ(host.editOpen(nullptr), 0);
    // An id that no window has (the server hands out ids far below it).
    EXPECT_EQ(host.editOpen(reinterpret_cast<void*>(uintptr_t(0x1FFFFFFF))), 0);
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":4093", 1);
    EXPECT_EQ(host.editOpen(x->parentHandle()), 0);
    setenv("DISPLAY", display.c_str(), 1);
    x->sync();
    EXPECT_EQ(x->childCount(), 0);
    // The editor opens as before afterwards.
    openEditor();
}

}  // namespace
