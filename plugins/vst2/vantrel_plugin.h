// The plug-in object that main builds: the effect plus its editor, and the
// editor's view of the effect (vantrel::EditController) in VST 2 terms.
#pragma once

#include "editor/edit_controller.h"
#include "plugins/vst2/vantrel_effect.h"

class VantrelPlugin : public VantrelEffect, public vantrel::EditController {
public:
    explicit VantrelPlugin(audioMasterCallback audioMaster);
    ~VantrelPlugin() override;

    // Stores the value, then lets the editor follow (every index, so the
    // editor decides what it ignores).
    void setParameter(VstInt32 index, float value) override;

    // vantrel::EditController
    float parameterValue(int32_t index) const override;
    void parameterText(int32_t index, char* text, std::size_t size) const override;
    void beginEdit(int32_t index) override;
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    bool hostProvidesTempo() const override;
    bool takeCoefficientsMoved() override;
};
