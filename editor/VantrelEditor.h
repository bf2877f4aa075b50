// The plug-in's window: three horizontal sliders with their text fields
// (rate, tempo, smoothing), five vertical sliders that follow the moving
// filter coefficients, and a two-tab switch whose second tab opens the
// maker's web page.
//
// Threads: open, close, idle and valueChanged run on the host's user
// interface thread, the one that called open. setParameter may come from any
// thread; called on another thread it only marks the parameter as pending,
// and the next idle brings the controls up to date. No window or control is
// touched off the editor's own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "editor/layout.h"
#include "engine/parameters.h"
#include "platform/gui/vstgui.h"

class VantrelEffect;

class VantrelEditor : public AEffGUIEditor, public CControlListener {
public:
    explicit VantrelEditor(VantrelEffect* effect);
    // Takes the window down first when the editor is still open.
    ~VantrelEditor() override;

    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    void setParameter(VstInt32 index, float value) override;
    void valueChanged(CDrawContext* context, CControl* control) override;

    // False when the constructor could not obtain its buffers; the plug-in
    // then gives up its construction.
    bool isComplete() const;

    // String converters of the rate and smoothing displays.
    static void rateDisplayConvert(float value, char* string, void* userData);
    static void smoothingDisplayConvert(float value, char* string);

protected:
    CHorizontalSlider* rateSlider = nullptr;
    CHorizontalSlider* tempoSlider = nullptr;
    CHorizontalSlider* smoothingSlider = nullptr;
    CVerticalSlider* coefficientSliders[kNumCoefficients] = {};
    CHorizontalSwitch* tabSwitch = nullptr;
    CParamDisplay* rateDisplay = nullptr;
    CTextEdit* tempoTextEdit = nullptr;
    CParamDisplay* smoothingDisplay = nullptr;
    bool isOpen = false;
    char* tempoText = nullptr;  // kTempoTextSize bytes
    char* rateLabel = nullptr;  // kRateLabelSize bytes
    CBitmap* backgroundBitmap = nullptr;
    CBitmap* horizontalTrackBitmap = nullptr;
    CBitmap* horizontalHandleBitmap = nullptr;
    CBitmap* verticalTrackBitmap = nullptr;
    CBitmap* verticalHandleBitmap = nullptr;
    CBitmap* tabSwitchBitmap = nullptr;

private:
    VantrelEffect* vantrel() const;
    // Builds the window and its controls; open takes it down again when this
    // throws (a shortage of memory inside the kit).
    bool build(void* ptr);
    void forgetControls();
    // Brings the controls of one parameter up to date (editor thread only);
    // the tempo text is formatted from tempoValue.
    void showParameter(VstInt32 index, float tempoValue);
    // Applies the parameter changes that other threads left for idle; true
    // when there were any.
    bool applyPendingParameters();
    bool onEditorThread() const;
    void valueChangedTempoText(CDrawContext* context, CControl* control);
    void valueChangedTabSwitch(CDrawContext* context, CControl* control);

    // True while the window is up; readable from any thread.
    std::atomic<bool> windowOpen{false};
    // The thread that opened the window.
    std::atomic<std::thread::id> editorThread{};
    // One bit per parameter index whose change arrived on another thread.
    std::atomic<uint32_t> pendingParameters{0};
    // The tempo value of the last such change (the text is formatted from it).
    std::atomic<float> pendingTempoValue{0.0f};
};
