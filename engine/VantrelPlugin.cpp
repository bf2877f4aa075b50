#include "engine/VantrelPlugin.h"

#include <new>

#include "editor/VantrelEditor.h"

VantrelPlugin::VantrelPlugin(audioMasterCallback audioMaster) : VantrelEffect(audioMaster) {
    // The editor's base registers it with this effect; storing the result
    // again also covers the editor that could not be obtained.
    VantrelEditor* newEditor = nullptr;
    try {
        newEditor = new (std::nothrow) VantrelEditor(this, editController);
    } catch (...) {
        // The editor's base had already registered the editor whose
        // construction failed: the reference is cleared below, so that the
        // base's destructor does not delete it again.
        newEditor = nullptr;
    }
    setEditor(newEditor);
    if (!newEditor || !newEditor->isComplete()) markConstructionFailed();
}

// The editor goes last, deleted by the base after the effect's own buffers.
VantrelPlugin::~VantrelPlugin() = default;

void VantrelPlugin::setParameter(VstInt32 index, float value) {
    VantrelEffect::setParameter(index, value);
    if (editor) static_cast<VantrelEditor*>(editor)->setParameter(index, value);
}
