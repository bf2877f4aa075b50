#include "plugins/vst2/VantrelPlugin.h"

#include <new>

#include "editor/VantrelEditor.h"
#include "platform/vst2/text_copy.h"

VantrelPlugin::VantrelPlugin(audioMasterCallback audioMaster) : VantrelEffect(audioMaster) {
    // The editor's base registers it with this effect; storing the result
    // again also covers the editor that could not be obtained.
    VantrelEditor* newEditor = nullptr;
    try {
        newEditor = new (std::nothrow) VantrelEditor(this, *this);
    } catch (...) {
        // The editor's base had already registered the editor whose
        // construction failed: the reference is cleared below, so that the
        // base's destructor does not delete it again.
        newEditor = nullptr;
    }
    setEditor(newEditor);
    if (!newEditor || !newEditor->isComplete()) markConstructionFailed();
}

// The editor object goes last, deleted by the base after the effect's own
// members; its window is closed here first, while this object is whole,
// because closing it mid-drag ends the edit through this controller.
VantrelPlugin::~VantrelPlugin() {
    if (editor) editor->close();
}

void VantrelPlugin::setParameter(VstInt32 index, float value) {
    VantrelEffect::setParameter(index, value);
    if (editor) static_cast<VantrelEditor*>(editor)->setParameter(index, value);
}

float VantrelPlugin::parameterValue(int32_t index) const { return parameterAnswer(index); }

void VantrelPlugin::parameterText(int32_t index, char* text, std::size_t size) const {
    // The text a host reads with effGetParamDisplay, cut to the caller's size.
    char display[kVstMaxParamStrLen] = {};
    parameterDisplay(index, display, sizeof display);
    vst2::copyText(text, display, size);
}

// VST 2 hosts have been sent no audioMasterBeginEdit/EndEdit around the
// editor's edits so far; hosts that learnt the automation from
// audioMasterAutomate alone keep seeing exactly that.
void VantrelPlugin::beginEdit(int32_t) {}

void VantrelPlugin::performEdit(int32_t index, float value) { setParameterAutomated(index, value); }

void VantrelPlugin::endEdit(int32_t) {}

bool VantrelPlugin::hostProvidesTempo() const { return hostSendsTimeInfo == 1; }

bool VantrelPlugin::takeCoefficientsMoved() { return mutableEngine().takeCoefficientsMoved(); }
