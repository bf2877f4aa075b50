#include "editor_host.h"

#include <cstring>

#include "plugins/vst2/entry.h"
#include "tests/support/host_values.h"

namespace {
// The host whose main call is running (the record is not known yet) and the
// hosts by record afterwards; tests build one plug-in at a time.
EditorHost* constructing = nullptr;
}  // namespace

EditorHost::EditorHost(bool sendsTimeInfo) : sendsTimeInfo_(sendsTimeInfo) {
    timeInfo = vantrel::testsupport::playingTimeInfo(44100.0, 120.0);
    constructing = this;
    effect_ = vantrelMain(&EditorHost::callback);
    if (effect_) effect_->user = this;
    constructing = nullptr;
}

EditorHost::~EditorHost() {
    if (effect_) dispatch(effClose);
}

VstIntPtr EditorHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::vector<Automation> EditorHost::automations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return automations_;
}

void EditorHost::clearAutomations() {
    std::lock_guard<std::mutex> lock(mutex_);
    automations_.clear();
}

VstIntPtr VSTCALLBACK EditorHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr,
                                           float opt) {
    EditorHost* host = effect && effect->user ? static_cast<EditorHost*>(effect->user) : constructing;
    return host ? host->answer(opcode, index, ptr, opt) : 0;
}

VstIntPtr EditorHost::answer(VstInt32 opcode, VstInt32 index, void* ptr, float opt) {
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterCanDo:
            return sendsTimeInfo_ && ptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
        case audioMasterTempoAt:
            return sendsTimeInfo_ ? 1200000 : 0;
        case audioMasterGetTime:
            return sendsTimeInfo_ ? reinterpret_cast<VstIntPtr>(&timeInfo) : 0;
        case audioMasterAutomate: {
            std::lock_guard<std::mutex> lock(mutex_);
            automations_.push_back({index, opt});
            return 0;
        }
        default:
            return 0;
    }
}
