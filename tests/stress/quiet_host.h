// The host of the stress tests: the scripted host recording nothing, so
// that it never allocates and may be called from several threads at once.
// It answers as a host that sends time information at 120 bpm and 44100 Hz
// (or, with sendsTime(false), as one that sends none), and reports a
// transport change at the first block.
#pragma once

#include "tests/support/scripted_host.h"

class QuietHost : public vantrel::testsupport::ScriptedHost {
public:
    QuietHost() {
        recordCalls = false;
        timeInfo.flags |= kVstTransportChanged;
    }

    // Whether the host answers that it sends time information and gives a record.
    void sendsTime(bool sends) {
        setCanDo("sendVstTimeInfo", sends ? 1 : 0);
        timeAnswer = sends ? &timeInfo : nullptr;
    }

    VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    void close(AEffect* effect) { dispatch(effect, effClose); }

    // Parameter changes that the plug-in reported (audioMasterAutomate).
    int automations() const { return countOf(audioMasterAutomate); }
};
