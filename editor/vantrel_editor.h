// The plug-in's window: three horizontal sliders with their text fields
// (rate, tempo, smoothing), five vertical sliders that follow the moving
// filter coefficients, and a two-tab switch whose second tab opens the
// maker's web page. It knows the plug-in only as a vantrel::EditController:
// values and texts come from it, the user's edits go to it (a slider drag is
// one begin, a performEdit per move, one end; the controller stores each
// value it is given), and it tells when the coefficients moved.
//
// One change path: a change of a parameter (the host's setParameter, the
// user's own edit, the coefficients moving) sets that parameter's bit; the
// next idle clears the bits and brings the parameters' controls up to date
// from the controller's values.
//
// Threads: open, close, idle and valueChanged run on the host's user
// interface thread, the one that called open. setParameter may come from any
// thread and only sets a bit. No window or control is touched off the
// editor's own thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/edit_controller.h"
#include "editor/layout.h"
#include "engine/parameters.h"
#include "platform/gui/vstgui.h"

class VantrelEditor : public CEditor, public CControlListener {
public:
    // controller must outlive every use of the editor but its destruction.
    // The size is the background bitmap's.
    explicit VantrelEditor(vantrel::EditController& controller);
    // Takes the window down first when the editor is still open.
    ~VantrelEditor() override;

    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    // Marks a parameter changed for the next idle, while the window is open
    // (any thread; other indices are ignored).
    void setParameter(int32_t index, float value) override;
    void valueChanged(CDrawContext* context, CControl* control) override;
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;

    // False when the constructor could not obtain its buffers; the plug-in
    // then gives up its construction.
    bool isComplete() const;
    // Whether the window is up; readable from any thread.
    bool isOpen() const { return windowOpen.load(std::memory_order_acquire); }
    // Whether parameter changes wait for the next idle.
    bool hasPendingChanges() const { return changed.load(std::memory_order_acquire) != 0; }

    // The size (h x v) of the window an editor opens, the background's,
    // known before any editor exists; 0 x 0 when it cannot be loaded.
    static CPoint windowSize();

    // The largest scale the editor is drawn at (where its bitmaps are there).
    static constexpr int kMaxScale = 3;
    // The scale an editor draws at for a factor: the nearest whole one that
    // it has bitmaps for.
    static int scaleFor(double factor);
    // The scale for a host's window of width x height: the nearest one by
    // the side that limits it, so the aspect stays the editor's.
    static int scaleFitting(double width, double height);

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
    char* tempoText = nullptr;  // kTempoTextSize bytes
    char* rateLabel = nullptr;  // kRateLabelSize bytes
    CBitmap* backgroundBitmap = nullptr;
    CBitmap* horizontalTrackBitmap = nullptr;
    CBitmap* horizontalHandleBitmap = nullptr;
    CBitmap* verticalTrackBitmap = nullptr;
    CBitmap* verticalHandleBitmap = nullptr;
    CBitmap* tabSwitchBitmap = nullptr;

    // The user's zoom when chosen (editorZoom), else the host's factor.
    int supportedScale(double factor) const override;
    // The zoom menu: 100 % ... 300 % and "Follow the host".
    void contextMenu(const CPoint& where) override;

private:
    // Builds the window and its controls; open takes it down again when this
    // throws (a shortage of memory inside the kit).
    bool build(void* ptr);
    void forgetControls();
    void markChanged(int32_t index) { changed.fetch_or(1u << index, std::memory_order_acq_rel); }
    // Clears the change bits and brings the controls of every parameter that
    // had one up to date (editor thread only).
    void showChanges();
    void showParameter(int32_t index);
    void valueChangedTempoText(CDrawContext* context, CControl* control);
    void valueChangedTabSwitch(CDrawContext* context, CControl* control);

    void chooseZoom(int zoom);

    vantrel::EditController& controller;
    // The zoom chosen in this editor where the controller keeps none.
    int zoom = 0;
    // True from the frame's creation until close() begins to take it down.
    std::atomic<bool> windowOpen{false};
    // One bit per parameter index whose controls are behind its value.
    std::atomic<uint32_t> changed{0};
};
