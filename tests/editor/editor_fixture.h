// The editor's native test fixtures on the headless kit: the views in the
// order the editor adds them, the user's input (clicks, drags, typing), and
// two ways to build the editor: over the fake controller, or by the real
// plug-in through its entry point (editor_host.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/vantrel_editor.h"
#include "engine/parameters.h"
#include "platform/gui/headless/testing.h"
#include "platform/gui/vstgui.h"
#include "platform/vst2/audio_effect.h"
#include "plugins/vst2/editor_shim.h"
#include "tests/editor/editor_host.h"
#include "tests/editor/fake_edit_controller.h"

namespace editor_test {

// Controls in the order the editor adds them to its frame.
enum ViewIndex {
    kRateSliderView = 0,
    kTempoSliderView,
    kSmoothingSliderView,
    kFirstCoefficientView,
    kTabSwitchView = kFirstCoefficientView + kNumCoefficients,
    kRateDisplayView,
    kTempoFieldView,
    kSmoothingDisplayView,
    kNumViews
};

constexpr float kTempo120 = vantrel::kFallbackTempoValue;

inline CPoint centreOf(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
inline int coefficientView(int32_t index) { return kFirstCoefficientView + (index - kA0); }

// Reads and drives an open editor's controls; the fixtures say how the
// editor is built and how the host changes a parameter.
class EditorViews : public ::testing::Test {
protected:
    virtual VantrelEditor& editor() = 0;
    virtual void idle() = 0;
    // The host sets a parameter: stored, then the editor told.
    virtual void hostSets(VstInt32 index, float value) = 0;
    virtual float parameter(VstInt32 index) = 0;

    CFrame& frame() { return *editor().getFrame(); }

    template <class T>
    T& view(int index) {
        T* v = dynamic_cast<T*>(frame().getView(index));
        EXPECT_NE(v, nullptr) << "view " << index;
        return *v;
    }
    CSlider& slider(int index) { return view<CSlider>(index); }
    CTextEdit& tempoField() { return view<CTextEdit>(kTempoFieldView); }
    std::string shown(int displayIndex) { return view<CParamDisplay>(displayIndex).getDrawnText(); }

    void click(const CPoint& where, long buttons = kLButton) {
        frame().mouseDown(where, buttons);
        frame().mouseUp(where, buttons);
    }
    // Drags the handle of a slider to where (only the coordinate along the
    // slider matters), as the user's mouse would.
    void dragHandle(int sliderIndex, const CPoint& to) {
        const CPoint from = centreOf(slider(sliderIndex).handleRect());
        frame().mouseDown(from, kLButton);
        frame().mouseMoved(to, kLButton);
        frame().mouseUp(to, 0);
        idle();
    }
    // The host automation of the concurrency tests: every parameter many
    // times, ending at rate 1, tempo 0.5 and smoothing 0.25.
    void automateEveryParameter() {
        for (int i = 0; i < 2000; ++i) hostSets(i % kNumParams, float(i % 100) / 100.0f);
        hostSets(kRate, 1.0f);
        hostSets(kTempo, 0.5f);
        hostSets(kSmoothing, 0.25f);
    }
    // What an idle after that automation shows; rateLabel: the rate's text
    // at 1. The coefficients show their values, whatever moved them.
    void expectAutomationEndShown(const std::string& rateLabel) {
        EXPECT_EQ(slider(kRateSliderView).getValue(), 1.0f);
        EXPECT_EQ(shown(kRateDisplayView), rateLabel);
        EXPECT_STREQ(tempoField().getText(), "259.500  bpm");
        EXPECT_EQ(shown(kSmoothingDisplayView), "25.0 %");
        for (int32_t index = kA0; index <= kB2; ++index)
            EXPECT_EQ(slider(kFirstCoefficientView + (index - kA0)).getValue(), parameter(index)) << index;
    }

    // Clicks the tempo field, types text and presses Return.
    void typeTempo(const std::string& text) {
        click(centreOf(tempoField().getViewSize()));
        ASSERT_NE(frame().getEditingTextEdit(), nullptr);
        // The first character replaces the selected text; an empty entry is a
        // character typed and taken back.
        ASSERT_TRUE(gui::testing::typeText(frame(), text.empty() ? "x\b" : text.c_str()));
        ASSERT_TRUE(gui::testing::pressReturn(frame()));
        idle();
    }
};

// The editor over the fake controller, registered through the VST 2 shim
// with a bare VST 2 effect.
class EditorTest : public EditorViews {
protected:
    void build(bool hostProvidesTempo = true) {
        effect.reset();
        controller = std::make_unique<FakeEditController>(hostProvidesTempo);
        effect = std::make_unique<AudioEffect>(nullptr, 1, kNumParams);
        editorPointer = new VantrelEditor(*controller);
        // The effect owns the shim, the shim the editor.
        effect->setEditor(new EditorShim(effect.get(), std::unique_ptr<CEditor>(editorPointer)));
    }
    void SetUp() override { build(); }

    VantrelEditor& editor() override { return *editorPointer; }
    void idle() override { editor().idle(); }
    void hostSets(VstInt32 index, float value) override {
        if (vantrel::isParameterIndex(index)) controller->store(index, value);
        editor().setParameter(index, value);
    }
    float parameter(VstInt32 index) override { return controller->parameterValue(index); }

    void open() {
        ASSERT_TRUE(editor().open(&parentWindow));
        ASSERT_NE(editor().getFrame(), nullptr);
        ASSERT_EQ(frame().getNbViews(), kNumViews);
        idle();
    }
    void close() { editor().close(); }

    int parentWindow = 0;  // any pointer serves as the headless editor's parent
    std::unique_ptr<FakeEditController> controller;
    std::unique_ptr<AudioEffect> effect;  // goes first, with the editor
    VantrelEditor* editorPointer = nullptr;
};

// The editor as the real plug-in builds it, driven through the AEffect record.
class PluginEditorTest : public EditorViews {
protected:
    void build(bool sendsTimeInfo = true) {
        host = std::make_unique<EditorHost>(sendsTimeInfo);
        ASSERT_NE(host->effect(), nullptr);
    }
    void SetUp() override { build(); }

    VantrelEditor& editor() override {
        return *static_cast<VantrelEditor*>(EditorShim::editorOf(*static_cast<AudioEffect*>(host->effect()->object)));
    }
    void idle() override { host->dispatch(effEditIdle); }
    void hostSets(VstInt32 index, float value) override { host->effect()->setParameter(host->effect(), index, value); }
    float parameter(VstInt32 index) override { return host->effect()->getParameter(host->effect(), index); }

    void open() {
        ASSERT_EQ(host->dispatch(effEditOpen), 1);
        ASSERT_NE(editor().getFrame(), nullptr);
        ASSERT_EQ(frame().getNbViews(), kNumViews);
        idle();
    }

    std::unique_ptr<EditorHost> host;
};

}  // namespace editor_test
