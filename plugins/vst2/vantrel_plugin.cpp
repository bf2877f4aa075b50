#include "plugins/vst2/vantrel_plugin.h"

#include <memory>
#include <new>

#include "editor/vantrel_editor.h"
#include "platform/vst2/text_copy.h"
#include "plugins/vst2/editor_shim.h"

VantrelPlugin::VantrelPlugin(audioMasterCallback audioMaster) : VantrelEffect(audioMaster) {
    // The editor, behind the shim that the dispatcher's editor opcodes reach;
    // an editor or a shim that could not be obtained leaves no editor.
    EditorShim* shim = nullptr;
    bool complete = false;
    try {
        std::unique_ptr<VantrelEditor> newEditor(new (std::nothrow) VantrelEditor(*this));
        complete = newEditor && newEditor->isComplete();
        if (newEditor) shim = new (std::nothrow) EditorShim(this, std::move(newEditor));
    } catch (...) {
        shim = nullptr;
    }
    setEditor(shim);
    if (!shim || !complete) markConstructionFailed();
}

// The editor object goes last, deleted by the base after the effect's own
// members; its window is closed here first, while this object is whole,
// because closing it mid-drag ends the edit through this controller.
VantrelPlugin::~VantrelPlugin() {
    if (editor) editor->close();
}

void VantrelPlugin::setParameter(VstInt32 index, float value) {
    VantrelEffect::setParameter(index, value);
    if (editor) static_cast<EditorShim*>(editor)->editor().setParameter(index, value);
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
