// The host's tempo and time record for the engine: asked at construction
// (audioMasterCanDo, then audioMasterTempoAt) and, when the tempo follows
// the host, once per block (audioMasterGetTime).
#include "plugins/vst2/vantrel_effect.h"
#include "plugins/vst2/time_info.h"

namespace {

const char* const kSendTimeInfoCapability = "sendVstTimeInfo";
constexpr float kTempoAtToBeatsPerSecond = 1.0f / 600000.0f;  // tempoAt answers bpm x 10000

}  // namespace

void VantrelEffect::startTempo() {
    // Any non-zero answer counts as yes (see canHostDo).
    hostSendsTimeInfo = canHostDo(kSendTimeInfoCapability) ? 1 : 0;
    float hostBeatsPerSecond = 0.0f;
    if (hostSendsTimeInfo == 1) hostBeatsPerSecond = float(double(tempoAt(0)) * double(kTempoAtToBeatsPerSecond));
    timeline.start(hostSendsTimeInfo == 1, hostBeatsPerSecond);
}

void VantrelEffect::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
    processBlock(inputs, outputs, sampleFrames, false);
}

void VantrelEffect::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    processBlock(inputs, outputs, sampleFrames, true);
}

void VantrelEffect::processBlock(float** inputs, float** outputs, VstInt32 sampleFrames, bool replacing) {
    // One time request per block, blocks without samples included, and none
    // when the tempo parameter sets the tempo.
    const VstTimeInfo* info = timeline.followsHost() ? getTimeInfo(kTimeInfoMask) : nullptr;
    vantrel::Transport transport;
    if (info) transport = vantrel::transportFromTimeInfo(*info);
    timeline.record(info ? &transport : nullptr);
    // VST 2 has no timed parameter changes: the block is one span.
    timeline.beginBlock(inputs, outputs, sampleFrames > 0 ? uint32_t(sampleFrames) : 0, replacing);
    timeline.finishBlock();
}

VstInt32 VantrelEffect::samplesUntilNextBar(const VstTimeInfo* info) {
    if (!info) return vantrel::samplesUntilNextBar(nullptr);
    const vantrel::Transport transport = vantrel::transportFromTimeInfo(*info);
    return vantrel::samplesUntilNextBar(&transport);
}
