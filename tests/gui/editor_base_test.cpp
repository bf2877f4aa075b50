// CEditor, the format-neutral editor base, driven as any format's adaptor
// drives it (this program links no plug-in format): the size, open in a
// parent, idle, close, the posted update, the idle that lets the backend
// handle its events and redraws what changed, and values set from another
// thread.
#include <cmath>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/gui/headless/frame_platform.h"

using namespace kit_test;

namespace {

// An editor of 300 x 200 whose open builds a frame over a grey background
// and one display.
class SizedEditor : public CEditor {
public:
    SizedEditor() { setSize(300, 200); }
    bool open(void* parent) override {
        CEditor::open(parent);
        frame = new CFrame(CRect(0, 0, getWidth(), getHeight()), parent, this);
        CBitmap* b = solidBitmap(getWidth(), getHeight(), kGrey);
        frame->setBackground(b);
        b->forget();
        display = new CParamDisplay(CRect(0, 0, 50, 12));
        frame->addView(display);
        return true;
    }
    void setParameter(int32_t, float value) override {
        if (display) display->setValue(value);
    }
    void close() override {
        display = nullptr;
        CEditor::close();
    }
    CParamDisplay* display = nullptr;
};

gui::HeadlessFramePlatform& backendOf(CFrame& frame) {
    return dynamic_cast<gui::HeadlessFramePlatform&>(frame.platform());
}

}  // namespace

TEST(EditorBase, OpensInItsParentIdlesAndClosesAtTheSizeItSet) {
    const int bitmapsBefore = CBitmap::liveCount();
    SizedEditor editor;
    EXPECT_EQ(editor.getWidth(), 300);
    EXPECT_EQ(editor.getHeight(), 200);
    EXPECT_EQ(editor.getFrame(), nullptr);
    editor.idle();  // closed: nothing to do
    int parent = 0;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(editor.open(&parent)) << round;
        EXPECT_EQ(editor.getParentWindow(), &parent);
        ASSERT_NE(editor.getFrame(), nullptr);
        EXPECT_EQ(editor.getFrame()->getViewSize(), CRect(0, 0, 300, 200));
        editor.setParameter(0, 0.75f);
        editor.idle();
        EXPECT_EQ(editor.display->getDrawnText(), "0.75");
        EXPECT_EQ(editor.getFrame()->pixel(299, 199), kGrey);
        editor.close();
        EXPECT_EQ(editor.getFrame(), nullptr);
        EXPECT_EQ(editor.getParentWindow(), nullptr);
        EXPECT_EQ(CBitmap::liveCount(), bitmapsBefore) << round;
        editor.idle();
    }
}

TEST(EditorBase, DeletingTheEditorTakesAnOpenFrameDown) {
    const int before = CBitmap::liveCount();
    {
        SizedEditor editor;
        editor.open(nullptr);
        EXPECT_NE(editor.getFrame(), nullptr);
    }
    EXPECT_EQ(CBitmap::liveCount(), before);
}

// A kit editor of one scale keeps the factor asked for, its size unscaled.
TEST(EditorBase, TheScaleFactorIsOneUntilSetToAPositiveFactor) {
    SizedEditor editor;
    EXPECT_EQ(editor.getScaleFactor(), 1.0);
    editor.setScaleFactor(2.0);
    EXPECT_EQ(editor.getScaleFactor(), 2.0);
    for (double refused : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        editor.setScaleFactor(refused);
        EXPECT_EQ(editor.getScaleFactor(), 2.0) << refused;
    }
    EXPECT_EQ(editor.getWidth(), 300);
    EXPECT_EQ(editor.getHeight(), 200);
}

TEST(EditorBase, IdleConsumesOnePostedUpdate) {
    FrameFixture f;
    f.editor.idle();
    EXPECT_EQ(f.editor.updates, 0);
    f.editor.postUpdate();
    f.editor.postUpdate();
    EXPECT_TRUE(f.editor.isUpdatePosted());
    f.editor.idle();
    EXPECT_EQ(f.editor.updates, 1);
    f.editor.idle();
    EXPECT_EQ(f.editor.updates, 1);
}

TEST(EditorBase, IdleInsideIdleDoesNothing) {
    static FrameFixture* fixture = nullptr;
    FrameFixture f;
    fixture = &f;
    f.editor.onUpdate = [] { fixture->editor.idle(); };
    f.editor.postUpdate();
    f.editor.idle();
    EXPECT_EQ(f.editor.idles, 2);
    EXPECT_EQ(f.editor.updates, 1);
}

TEST(EditorBase, IdleRedrawsOnlyControlsWhoseValueChanged) {
    FrameFixture f;
    auto* a = new CParamDisplay(CRect(0, 0, 50, 12));
    auto* b = new CParamDisplay(CRect(0, 20, 50, 32));
    f.frame->addView(a);
    f.frame->addView(b);
    gui::HeadlessFramePlatform& backend = backendOf(*f.frame);
    f.editor.idle();  // first drawing: everything
    EXPECT_EQ(backend.takePresented(), CRect(0, 0, 483, 354));
    f.editor.idle();
    EXPECT_TRUE(backend.takePresented().isEmpty());
    b->setValue(0.5f);  // same value as before: not dirty
    b->setValue(0.5f);
    f.editor.idle();
    EXPECT_EQ(backend.takePresented(), CRect(0, 20, 50, 32));
    b->setValue(b->getValue());
    f.editor.idle();
    EXPECT_TRUE(backend.takePresented().isEmpty());
    EXPECT_EQ(b->getDrawnText(), "0.50");
}

TEST(EditorBase, ValuesSetOnAnotherThreadAreDrawnAtTheNextIdle) {
    FrameFixture f;
    auto* display = new CParamDisplay(CRect(0, 0, 50, 12));
    f.frame->addView(display);
    f.editor.idle();
    std::thread host([display] {
        for (int i = 1; i <= 1000; ++i) display->setValue(static_cast<float>(i) / 1000.0f);
    });
    for (int i = 0; i < 100; ++i) f.editor.idle();
    host.join();
    f.editor.idle();
    EXPECT_EQ(display->getDrawnText(), "1.00");
}

TEST(EditorBase, EachIdleLetsTheBackendHandleItsEventsFirst) {
    FrameFixture f;
    gui::HeadlessFramePlatform& backend = backendOf(*f.frame);
    auto* display = new CParamDisplay(CRect(0, 0, 50, 12));
    f.frame->addView(display);
    f.editor.idle();
    EXPECT_EQ(backend.eventPasses(), 1);
    // An event that changes a value is drawn by the same idle.
    backend.queuedEvents = [display] { display->setValue(0.25f); };
    f.editor.idle();
    EXPECT_EQ(backend.eventPasses(), 2);
    EXPECT_EQ(display->getDrawnText(), "0.25");
}

// Input delivered from the event pass makes the kit idle again (a drag lets
// the editor idle); that inner idle does not pump the events again.
TEST(EditorBase, TheEventPassIsNotReentered) {
    FrameFixture f;
    gui::HeadlessFramePlatform& backend = backendOf(*f.frame);
    f.editor.idle();
    backend.queuedEvents = [&f] { f.frame->idle(); };
    f.frame->idle();
    EXPECT_EQ(backend.eventPasses(), 2);
}

TEST(EditorBase, MouseTrackingPassesThroughTheEvents) {
    FrameFixture f;
    gui::HeadlessFramePlatform& backend = backendOf(*f.frame);
    RecordingListener listener;
    CBitmap* handle = ballBitmap(17, 17, kRed);
    CBitmap* track = solidBitmap(199, 17, kGreen);
    f.frame->addView(
        new CHorizontalSlider(CRect(138, 60, 337, 77), &listener, 0, 139, 320, handle, track, CPoint(0, 0), kLeft));
    handle->forget();
    track->forget();
    f.editor.idle();
    const int before = backend.eventPasses();
    f.frame->mouseDown(CPoint(147, 65), kLButton);
    f.frame->mouseMoved(CPoint(200, 65), kLButton);
    f.frame->mouseMoved(CPoint(250, 65), kLButton);
    f.frame->mouseUp(CPoint(250, 65), 0);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(backend.eventPasses(), before + 2);  // one per reported change
}

namespace {

// An editor at any whole scale whose slider asks for 2x with each change
// it reports, as the zoom menu or a DPI message asks in the middle of input.
class RescalingEditor : public CEditor, public CControlListener {
public:
    RescalingEditor() { setSize(300, 200); }
    bool open(void* parent) override {
        CEditor::open(parent);
        frame = new CFrame(CRect(0, 0, getWidth(), getHeight()), parent, this, getScale());
        CBitmap* handle = ballBitmap(17, 17, kRed);
        CBitmap* track = solidBitmap(199, 17, kGreen);
        frame->addView(
            new CHorizontalSlider(CRect(38, 60, 237, 77), this, 0, 39, 220, handle, track, CPoint(0, 0), kLeft));
        handle->forget();
        track->forget();
        ++opens;
        return true;
    }
    void valueChanged(CDrawContext*, CControl*) override { requestScaleFactor(2.0); }
    int opens = 0;

protected:
    int supportedScale(double factor) const override { return int(factor + 0.5); }
};

}  // namespace

// The frame rebuilt for a new scale while it still handled the click that
// asked for it was used after it was freed (AddressSanitizer saw it): the
// rebuild waits for an idle outside the input.
TEST(EditorBase, AScaleAskedForDuringInputWaitsForTheNextIdle) {
    RescalingEditor editor;
    ASSERT_TRUE(editor.open(nullptr));
    CFrame* const frame = editor.getFrame();
    frame->mouseDown(CPoint(47, 65), kLButton);
    frame->mouseMoved(CPoint(120, 65), kLButton);  // reports a change, which idles the editor
    EXPECT_EQ(editor.getFrame(), frame);
    EXPECT_EQ(editor.getScale(), 1);
    EXPECT_NE(frame->getMouseTracker(), nullptr);
    frame->mouseUp(CPoint(120, 65), 0);
    editor.idle();
    EXPECT_EQ(editor.getScale(), 2);
    EXPECT_EQ(editor.opens, 2);
    EXPECT_EQ(editor.getWidth(), 600);
    editor.close();
}
