// The extended effect base: identity queries, capabilities, pins, and the
// host time information that tempo-synced effects ask for.
#pragma once

#include "audio_effect.h"

class AudioEffectX : public AudioEffect {
public:
    static constexpr VstInt32 kVstVersion = 2200;

    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
        : AudioEffect(audioMaster, numPrograms, numParams) {}

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    virtual bool getInputProperties(VstInt32, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(VstInt32, VstPinProperties*) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getErrorText(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    // A call of the effect's vendor's own; 0 for calls it does not know.
    virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
    // 1 yes, 0 don't know, -1 no.
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstPlugCategory getPlugCategory() { return kPlugCategUnknown; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual bool canParameterBeAutomated(VstInt32 index) { return index >= 0 && index < numParams; }

    // Asks the host whether it can do something. Any non-zero answer counts
    // as yes: old hosts answer -1 for capabilities they do support, and
    // effects have always read it that way.
    bool canHostDo(const char* text);
    // The host's tempo at a sample position, in beats per minute x 10000; 0
    // when the host gives none.
    VstInt32 tempoAt(VstInt32 pos);
    // The host's current time record, or null. Valid until the audio call ends.
    VstTimeInfo* getTimeInfo(VstInt32 filter);
    // Asks the host to resize the editor's window; whether it did.
    bool sizeWindow(VstInt32 width, VstInt32 height);
};
