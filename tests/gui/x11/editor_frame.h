// The X11 tests' editor: a frame in the host's window with the background,
// one slider and the tempo field placed as in the plug-in's editor, bitmaps
// handed to the backend as the committed files' bytes.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

#include "platform/gui/frame_platform.h"
#include "platform/gui/vstgui.h"
#include "resources/bitmap_ids.h"
#include "tests/gui/committed_bitmap.h"
#include "tests/gui/kit_fixture.h"

namespace x11_test {

constexpr int kWidth = 483;
constexpr int kHeight = 354;
constexpr long kSliderTag = 0;
constexpr long kFieldTag = 333;
constexpr float kSliderDefault = 0.333f;

struct EditorFrame {
    // Throws, as the frame does, when the backend cannot open.
    EditorFrame(void* parent, kit_test::CountingEditor& editor, CControlListener& listener)
        : editor(editor),
          background(new CBitmap(kit_test::committedBitmap(kBackgroundBitmap))),
          track(new CBitmap(kit_test::committedBitmap(kHorizontalTrackBitmap))),
          handle(new CBitmap(kit_test::committedBitmap(kHorizontalHandleBitmap))) {
        try {
            frame = std::make_unique<CFrame>(CRect(0, 0, kWidth, kHeight), parent, &editor);
        } catch (...) {
            forgetBitmaps();
            throw;
        }
        editor.setFrame(frame.get());
        frame->setBackground(background);
        slider = new CHorizontalSlider(CRect(138, 60, 337, 77), &listener, kSliderTag, 139, 320, handle, track,
                                       CPoint(0, 0), kLeft);
        slider->setDefaultValue(kSliderDefault);
        frame->addView(slider);
        field = new CTextEdit(CRect(348, 102, 429, 114), &listener, kFieldTag, "auto", background, 0);
        field->setBackOffset(CPoint(348, 102));
        field->setFont(kNormalFont);
        field->setFontColor(kBlackCColor);
        field->setHoriAlign(kLeftText);
        frame->addView(field);
    }
    ~EditorFrame() {
        close();
        forgetBitmaps();
    }
    EditorFrame(const EditorFrame&) = delete;
    EditorFrame& operator=(const EditorFrame&) = delete;

    // The kit's idle: the backend's events, then redrawing.
    void pump() {
        frame->platform().processEvents();
        editor.idle();
    }
    void close() {
        editor.setFrame(nullptr);
        frame.reset();
    }
    Window window() const { return static_cast<Window>(reinterpret_cast<uintptr_t>(frame->getSystemWindow())); }

    kit_test::CountingEditor& editor;
    CBitmap* background;
    CBitmap* track;
    CBitmap* handle;
    std::unique_ptr<CFrame> frame;
    CHorizontalSlider* slider = nullptr;
    CTextEdit* field = nullptr;

private:
    void forgetBitmaps() {
        for (CBitmap* b : {background, track, handle}) b->forget();
    }
};

}  // namespace x11_test
