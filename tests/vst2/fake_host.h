// A scripted host for native tests: answers the callback the effect uses and
// records every call it receives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"

struct HostCall {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
    std::string text;  // capability text of audioMasterCanDo
};

class FakeHost {
public:
    FakeHost();
    ~FakeHost();

    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);

    int countOf(VstInt32 opcode) const;

    // Answers.
    VstIntPtr version = 2400;
    std::map<std::string, VstIntPtr> canDo = {{"sendVstTimeInfo", 1}};
    VstIntPtr tempoAt = 1200000;  // 120 bpm x 10000
    bool sendTimeInfo = true;     // audioMasterGetTime answers &timeInfo
    VstTimeInfo timeInfo{};

    std::vector<HostCall> calls;
};
