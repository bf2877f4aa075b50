#include "tests/support/scripted_host.h"

#include <cmath>
#include <cstring>

#include "tests/support/host_values.h"

namespace vantrel::testsupport {

namespace {
std::atomic<ScriptedHost*> gCurrent{nullptr};
}

ScriptedHost::ScriptedHost() {
    gCurrent.store(this);
    timeInfo = playingTimeInfo();
}

ScriptedHost::~ScriptedHost() {
    ScriptedHost* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
}

AEffect* ScriptedHost::create(Entry entry) {
    gCurrent.store(this);
    return entry(&ScriptedHost::callback);
}

void ScriptedHost::setCanDo(const char* text, VstIntPtr answer) {
    for (int i = 0; i < numCanDo; ++i) {
        if (std::strcmp(canDo[i].text, text) == 0) {
            canDo[i].answer = answer;
            return;
        }
    }
    if (numCanDo < kMaxCanDo) canDo[numCanDo++] = {text, answer};
}

void ScriptedHost::advance(int frames) {
    timeInfo.flags &= ~kVstTransportChanged;
    timeInfo.samplePos += frames;
    timeInfo.ppqPos += frames / timeInfo.sampleRate * (timeInfo.tempo / 60.0);
    const double beatsPerBar = timeInfo.timeSigNumerator;
    timeInfo.barStartPos = std::floor(timeInfo.ppqPos / beatsPerBar) * beatsPerBar;
}

void ScriptedHost::jumpTo(double ppqPosition) {
    timeInfo.ppqPos = ppqPosition;
    timeInfo.samplePos = ppqPosition * 60.0 / timeInfo.tempo * timeInfo.sampleRate;
    const double beatsPerBar = timeInfo.timeSigNumerator;
    timeInfo.barStartPos = std::floor(ppqPosition / beatsPerBar) * beatsPerBar;
    timeInfo.flags |= kVstTransportChanged;
}

int ScriptedHost::countOf(VstInt32 opcode) const {
    return opcode >= 0 && opcode < kCountedOpcodes ? counts[opcode].load(std::memory_order_relaxed) : 0;
}

void ScriptedHost::clearCalls() {
    calls.clear();
    for (auto& count : counts) count.store(0);
    total.store(0);
}

std::vector<Automation> ScriptedHost::automations() const {
    std::lock_guard<std::mutex> lock(automationMutex);
    return automationLog;
}

void ScriptedHost::clearAutomations() {
    std::lock_guard<std::mutex> lock(automationMutex);
    automationLog.clear();
}

VstIntPtr VSTCALLBACK ScriptedHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                             void* ptr, float opt) {
    ScriptedHost* host = gCurrent.load();
    return host ? host->answer(effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr ScriptedHost::answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt) {
    total.fetch_add(1, std::memory_order_relaxed);
    if (opcode >= 0 && opcode < kCountedOpcodes) counts[opcode].fetch_add(1, std::memory_order_relaxed);
    const char* text = opcode == audioMasterCanDo ? static_cast<const char*>(ptr) : nullptr;
    if (recordCalls) calls.push_back({opcode, effect != nullptr, index, value, ptr != nullptr, opt, text ? text : ""});
    switch (opcode) {
        case audioMasterVersion:
            return version;
        case audioMasterCanDo:
            if (!text) return canDoDefault;
            for (int i = 0; i < numCanDo; ++i) {
                if (std::strcmp(canDo[i].text, text) == 0) return canDo[i].answer;
            }
            return canDoDefault;
        case audioMasterTempoAt:
            return tempoAt;
        case audioMasterGetTime:
            return reinterpret_cast<VstIntPtr>(timeAnswer);
        case audioMasterAutomate:
            if (recordAutomations) {
                std::lock_guard<std::mutex> lock(automationMutex);
                automationLog.push_back({index, opt});
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace vantrel::testsupport
