#include "tools/render/host_callback.h"

#include <cstring>

namespace vantrel::render {

VstIntPtr answerAsTimelineHost(VstInt32 opcode, void* ptr, const HostTimeline* timeline, VstTimeInfo& record) {
    switch (opcode) {
        case audioMasterVersion:
            return kHostVstVersion;
        case audioMasterCanDo:
            return (ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0) ? 1 : 0;
        case audioMasterTempoAt:
            return timeline != nullptr ? timeline->tempoAtAnswer() : 0;
        case audioMasterGetTime:
            if (timeline == nullptr) return 0;
            record = timeline->current();
            return reinterpret_cast<VstIntPtr>(&record);
        default:
            return 0;
    }
}

}  // namespace vantrel::render
