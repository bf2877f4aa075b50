#include "fake_host.h"

#include "tests/support/host_values.h"

namespace {
FakeHost* gCurrent = nullptr;
}

FakeHost::FakeHost() {
    gCurrent = this;
    timeInfo = vantrel::testsupport::playingTimeInfo(44100.0, 120.0);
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
