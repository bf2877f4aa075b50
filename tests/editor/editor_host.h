// A small scripted host for the editor's native tests: builds the plug-in
// through its entry point, answers the time-information questions as told
// and records the automation messages it receives.
#pragma once

#include <mutex>
#include <vector>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/AudioEffect.h"
#include "platform/vst2/vst2_abi.h"

struct Automation {
    VstInt32 index;
    float value;
};

class EditorHost {
public:
    // sendsTimeInfo: the host answers "sendVstTimeInfo" with yes and reports
    // 120 bpm; otherwise it knows neither.
    explicit EditorHost(bool sendsTimeInfo = true);
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    AEffect* effect() const { return effect_; }
    // The editor that the plug-in registered with its effect.
    AEffEditor* editor() const { return static_cast<AudioEffect*>(effect_->object)->getEditor(); }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    std::vector<Automation> automations() const;
    void clearAutomations();

    VstTimeInfo timeInfo{};

private:
    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt);
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, void* ptr, float opt);

    bool sendsTimeInfo_;
    AEffect* effect_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<Automation> automations_;
};
