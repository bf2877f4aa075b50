// AEffGUIEditor: registration, rectangle, the posted update, the idle that
// lets the backend handle its events and redraws what changed, and values
// set from another thread.
#include <thread>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/gui/headless/frame_platform.h"
#include "platform/vst2/AudioEffect.h"

using namespace kit_test;

namespace {

class SizedEditor : public AEffGUIEditor {
public:
    explicit SizedEditor(AudioEffect* effect) : AEffGUIEditor(effect) {
        rect.right = 483;
        rect.bottom = 354;
    }
    bool open(void* window) override {
        AEffGUIEditor::open(window);
        frame = new CFrame(CRect(0, 0, 483, 354), window, this);
        CBitmap* b = solidBitmap(483, 354, kGrey);
        frame->setBackground(b);
        b->forget();
        return true;
    }
};

gui::HeadlessFramePlatform& backendOf(CFrame& frame) {
    return dynamic_cast<gui::HeadlessFramePlatform&>(frame.platform());
}

}  // namespace

TEST(EditorBase, RegistersWithTheEffectAndAnswersItsRectangle) {
    AudioEffect effect(nullptr, 1, 8);
    auto* editor = new SizedEditor(&effect);
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_NE(effect.getAeffect()->flags & effFlagsHasEditor, 0);
    ERect* r = nullptr;
    EXPECT_TRUE(editor->getRect(&r));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->right, 483);
    EXPECT_EQ(r->bottom, 354);
    int parent = 0;
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, &parent, 0.0f), 1);
    EXPECT_EQ(editor->getSystemWindow(), &parent);
}

TEST(EditorBase, DeletingTheEditorTakesAnOpenFrameDown) {
    const int before = CBitmap::liveCount();
    {
        AudioEffect effect(nullptr, 1, 8);
        auto* editor = new SizedEditor(&effect);
        editor->open(nullptr);
        EXPECT_NE(editor->getFrame(), nullptr);
    }
    EXPECT_EQ(CBitmap::liveCount(), before);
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
