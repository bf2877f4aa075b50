// The editor's view of an LV2 plug-in from its UI library: the values come
// from the host's port events, the user's edits go to the host as control
// port writes (with ui:touch around them when the host offers it). The UI
// never sees the DSP instance, which the host may run elsewhere.
#pragma once

#include <lv2/ui/ui.h>

#include <atomic>
#include <cstdint>

#include "editor/edit_controller.h"
#include "engine/parameters.h"

namespace vantrel::lv2 {

class UiController final : public EditController {
public:
    // touch: the host's ui:touch, or null.
    UiController(LV2UI_Write_Function write, LV2UI_Controller host, const LV2UI_Touch* touch);

    // A port's new value from the host (float protocol). True when port is
    // one of the control ports, whose value is then stored.
    bool portEvent(uint32_t port, float value);

    float parameterValue(int32_t index) const override;
    void parameterText(int32_t index, char* text, std::size_t size) const override;
    void beginEdit(int32_t index) override;
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    // The tempo port's "auto" follows the host's positions whenever the host
    // sends them (and runs at 120 bpm otherwise): the editor shows it as auto.
    bool hostProvidesTempo() const override { return true; }
    bool takeCoefficientsMoved() override { return coefficientsMoved.exchange(false); }
    // The zoom chosen in the menu, for every UI of this library while the
    // host keeps it loaded: an LV2 UI reaches no state of its plug-in (the
    // DSP may run elsewhere), so the zoom is not saved with the project.
    int editorZoom() const override;
    void setEditorZoom(int zoom) override;

private:
    LV2UI_Write_Function write;
    LV2UI_Controller host;
    const LV2UI_Touch* touch;
    float ports[kNumParams];  // the last value of each control port
    std::atomic<bool> coefficientsMoved{false};
};

}  // namespace vantrel::lv2
