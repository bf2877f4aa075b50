// The scripted VST 2 host of the tests: builds a plug-in through an entry
// point (the linked adaptor's, or a loaded library's) with a callback whose
// answers a test sets beforehand, counts
// (and, when asked, records) every call the plug-in makes, and serves one
// time record that a test can move between blocks.
//
// Answering allocates nothing and takes no lock, so the allocation and
// concurrency tests can use it with recordCalls off: the answers are plain
// fields set before the plug-in is built, the counts are atomics.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"
#include "plugins/vst2/entry.h"
#include "tests/support/session_call.h"

namespace vantrel::testsupport {

using HostCall = SessionCall;

// One automation message (audioMasterAutomate): the parameter and its value.
struct Automation {
    VstInt32 index;
    float value;
};

class ScriptedHost {
public:
    static constexpr int kMaxCanDo = 8;
    static constexpr int kCountedOpcodes = 64;

    // The host constructed last, or whose create() ran last, answers the callback.
    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);
    // Builds a plug-in through an entry point with this host's callback; by
    // default the linked adaptor's (only a program that calls it so needs
    // the adaptor).
    AEffect* create(Entry entry = &vantrelMain);
    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt);

    // ---- Answers.
    VstIntPtr version = 2400;  // audioMasterVersion
    // audioMasterCanDo: the answer set for an exact text, else canDoDefault.
    // The text is kept by pointer (use literals). At first "sendVstTimeInfo" answers 1.
    void setCanDo(const char* text, VstIntPtr answer);
    void clearCanDo() { numCanDo = 0; }
    VstIntPtr canDoDefault = 0;
    VstIntPtr tempoAt = 1200000;  // audioMasterTempoAt: 120 bpm x 10000
    // audioMasterGetTime answers timeAnswer (at first the host's own record; null answers 0).
    VstTimeInfo timeInfo{};
    VstTimeInfo* timeAnswer = &timeInfo;

    // ---- Transport (between blocks, on the audio thread).
    // Moves the record by frames at its tempo and clears the change bit.
    void advance(int frames);
    // Jumps to a position in quarter notes and reports a transport change.
    void jumpTo(double ppqPosition);

    // ---- What the plug-in asked.
    bool recordCalls = true;  // keep each call in calls (allocates)
    std::vector<HostCall> calls;
    int countOf(VstInt32 opcode) const;
    int totalCalls() const { return total.load(std::memory_order_relaxed); }
    void clearCalls();
    // Automation messages, kept under a lock so that any thread may send
    // them (the editor's, a host's automation thread); off at first.
    bool recordAutomations = false;
    std::vector<Automation> automations() const;
    void clearAutomations();

private:
    VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    struct CanDo {
        const char* text;
        VstIntPtr answer;
    };
    CanDo canDo[kMaxCanDo] = {{"sendVstTimeInfo", 1}};
    int numCanDo = 1;
    std::atomic<int> counts[kCountedOpcodes] = {};
    std::atomic<int> total{0};
    mutable std::mutex automationMutex;
    std::vector<Automation> automationLog;
};

}  // namespace vantrel::testsupport
