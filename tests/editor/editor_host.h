// The scripted host of the editor's native tests: builds the plug-in through
// its entry point, answers the time-information questions as told and
// records the automation messages it receives, from any thread.
#pragma once

#include "platform/vst2/a_eff_editor.h"
#include "platform/vst2/audio_effect.h"
#include "tests/support/scripted_host.h"

using vantrel::testsupport::Automation;

class EditorHost : public vantrel::testsupport::ScriptedHost {
public:
    // sendsTimeInfo: the host answers "sendVstTimeInfo" with yes and reports
    // 120 bpm; otherwise it knows neither.
    explicit EditorHost(bool sendsTimeInfo = true);
    ~EditorHost();

    AEffect* effect() const { return effect_; }
    // The editor that the plug-in registered with its effect.
    AEffEditor* editor() const { return static_cast<AudioEffect*>(effect_->object)->getEditor(); }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

private:
    AEffect* effect_ = nullptr;
};
