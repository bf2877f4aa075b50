#include "fake_host.h"

namespace {
FakeHost* gCurrent = nullptr;
}

FakeHost::FakeHost() {
    gCurrent = this;
    timeInfo.sampleRate = 44100.0;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid | kVstTransportPlaying;
}

FakeHost::~FakeHost() {
    if (gCurrent == this) gCurrent = nullptr;
}

int FakeHost::countOf(VstInt32 opcode) const {
    int n = 0;
    for (const HostCall& call : calls) n += call.opcode == opcode;
    return n;
}

VstIntPtr VSTCALLBACK FakeHost::callback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                         float opt) {
    FakeHost* host = gCurrent;
    if (!host) return 0;
    HostCall call{opcode, index, value, opt, {}};
    if (opcode == audioMasterCanDo && ptr) call.text = static_cast<const char*>(ptr);
    host->calls.push_back(call);
    switch (opcode) {
        case audioMasterVersion:
            return host->version;
        case audioMasterCanDo: {
            auto it = host->canDo.find(call.text);
            return it == host->canDo.end() ? 0 : it->second;
        }
        case audioMasterTempoAt:
            return host->tempoAt;
        case audioMasterGetTime:
            return host->sendTimeInfo ? reinterpret_cast<VstIntPtr>(&host->timeInfo) : 0;
        default:
            return 0;
    }
}
