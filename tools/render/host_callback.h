// What the project's own hosts (the render command, the benchmark) answer to
// an effect's calls to the host: VST 2.4, time records of a transport they
// play, its tempo, and no to everything else.
#pragma once

#include "platform/vst2/vst2_abi.h"
#include "tools/render/host_timeline.h"

namespace vantrel::render {

// What these hosts answer to audioMasterVersion: VST 2.4.
constexpr VstIntPtr kHostVstVersion = 2400;

// The answer to the call `opcode` with the call's pointer `ptr`, from a host
// that plays `timeline` (null: no transport, tempo and time answer 0):
// kHostVstVersion; for audioMasterCanDo 1 to "sendVstTimeInfo" and 0 to any
// other text; the timeline's tempo answer; for audioMasterGetTime the address
// of `record`, into which the current record is copied so that the effect
// cannot disturb the transport; 0 to every other call.
VstIntPtr answerAsTimelineHost(VstInt32 opcode, void* ptr, const HostTimeline* timeline, VstTimeInfo& record);

}  // namespace vantrel::render
