// The editor's view of VantrelEffect: values, the rate's label, the user's
// edits as automated parameter changes (begin and end send nothing), the
// host-tempo rule and the coefficients' moved flag. A bridge over the
// effect's members until the VST 2 adaptor implements vantrel::EditController
// itself.
#pragma once

#include "editor/edit_controller.h"
#include "engine/VantrelEffect.h"
#include "platform/vst2/text_copy.h"

class VantrelEditController final : public vantrel::EditController {
public:
    explicit VantrelEditController(VantrelEffect& effect) : effect(effect) {}

    float parameterValue(int32_t index) const override { return effect.getParameter(index); }
    // The rate's text is its whole label; the others are the host's display.
    void parameterText(int32_t index, char* text, std::size_t size) const override {
        if (size == 0) return;
        if (index == kRate) {
            vst2::copyText(text, effect.rateTable->labelFor(effect.getParameter(kRate)), size);
            return;
        }
        char display[kVstMaxParamStrLen] = {};
        effect.getParameterDisplay(index, display);
        vst2::copyText(text, display, size);
    }
    void beginEdit(int32_t) override {}
    void performEdit(int32_t index, float value) override { effect.setParameterAutomated(index, value); }
    void endEdit(int32_t) override {}
    bool hostProvidesTempo() const override { return effect.hostSendsTimeInfo == 1; }
    bool takeCoefficientsMoved() override { return effect.coefficientsChanged.exchange(false); }

private:
    VantrelEffect& effect;
};
