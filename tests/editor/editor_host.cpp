#include "editor_host.h"

EditorHost::EditorHost(bool sendsTimeInfo) {
    recordCalls = false;  // the calls come from several threads
    recordAutomations = true;
    if (!sendsTimeInfo) {
        setCanDo("sendVstTimeInfo", 0);
        tempoAt = 0;
        timeAnswer = nullptr;
    }
    effect_ = create();
}

EditorHost::~EditorHost() {
    if (effect_) dispatch(effClose);
}

VstIntPtr EditorHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}
