#include "quiet_host.h"

#include <cmath>
#include <cstring>

#include "engine/entry.h"

namespace {
std::atomic<QuietHost*> gHost{nullptr};
}

QuietHost::QuietHost() {
    gHost.store(this);
    timeInfo.sampleRate = sampleRate;
    timeInfo.tempo = tempo;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid | kVstTransportPlaying |
                     kVstTransportChanged;
}

QuietHost::~QuietHost() {
    QuietHost* self = this;
    gHost.compare_exchange_strong(self, nullptr);
}

AEffect* QuietHost::create() {
    gHost.store(this);
    return vantrelMain(&QuietHost::callback);
}

VstIntPtr QuietHost::dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                              float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void QuietHost::advance(int frames) {
    timeInfo.flags &= ~kVstTransportChanged;
    timeInfo.tempo = tempo;
    timeInfo.sampleRate = sampleRate;
    timeInfo.samplePos += frames;
    timeInfo.ppqPos += frames / sampleRate * (tempo / 60.0);
    const double beatsPerBar = timeInfo.timeSigNumerator;
    timeInfo.barStartPos = std::floor(timeInfo.ppqPos / beatsPerBar) * beatsPerBar;
}

void QuietHost::jumpTo(double ppqPosition) {
    timeInfo.ppqPos = ppqPosition;
    timeInfo.samplePos = ppqPosition * 60.0 / tempo * sampleRate;
    const double beatsPerBar = timeInfo.timeSigNumerator;
    timeInfo.barStartPos = std::floor(ppqPosition / beatsPerBar) * beatsPerBar;
    timeInfo.flags |= kVstTransportChanged;
}

VstIntPtr VSTCALLBACK QuietHost::callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    QuietHost* host = gHost.load();
    if (!host) return 0;
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterCanDo:
            return ptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 && host->sendsTimeInfo;
        case audioMasterTempoAt:
            return static_cast<VstIntPtr>(host->tempo * 10000.0);
        case audioMasterGetTime:
            host->timeRequests.fetch_add(1, std::memory_order_relaxed);
            return host->sendsTimeInfo ? reinterpret_cast<VstIntPtr>(&host->timeInfo) : 0;
        case audioMasterAutomate:
            host->automations.fetch_add(1, std::memory_order_relaxed);
            return 0;
        default:
            return 0;
    }
}
