#include "quiet_host.h"

#include <cmath>
#include <cstring>

#include "plugins/vst2/entry.h"
#include "tests/support/host_values.h"

namespace {
std::atomic<QuietHost*> gHost{nullptr};
}

QuietHost::QuietHost() {
    gHost.store(this);
    timeInfo = vantrel::testsupport::playingTimeInfo(kSampleRate, kTempo);
    timeInfo.flags |= kVstTransportChanged;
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
    timeInfo.samplePos += frames;
    timeInfo.ppqPos += frames / kSampleRate * (kTempo / 60.0);
    const double beatsPerBar = timeInfo.timeSigNumerator;
    timeInfo.barStartPos = std::floor(timeInfo.ppqPos / beatsPerBar) * beatsPerBar;
}

void QuietHost::jumpTo(double ppqPosition) {
    timeInfo.ppqPos = ppqPosition;
    timeInfo.samplePos = ppqPosition * 60.0 / kTempo * kSampleRate;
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
            return static_cast<VstIntPtr>(kTempo * 10000.0);
        case audioMasterGetTime:
            return host->sendsTimeInfo ? reinterpret_cast<VstIntPtr>(&host->timeInfo) : 0;
        case audioMasterAutomate:
            host->automations.fetch_add(1, std::memory_order_relaxed);
            return 0;
        default:
            return 0;
    }
}
