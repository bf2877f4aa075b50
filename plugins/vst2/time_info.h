// The host's VST 2 time record as the engine's transport record.
#pragma once

#include "engine/transport.h"
#include "platform/vst2/vst2_abi.h"

namespace vantrel {

// Each field is valid exactly when the record's flag for it is set; the
// record's sample rate carries no flag and always counts.
inline Transport transportFromTimeInfo(const VstTimeInfo& info) {
    Transport t;
    t.sampleRate = info.sampleRate;
    t.tempoBpm = info.tempo;
    t.tempoValid = (info.flags & kVstTempoValid) != 0;
    t.positionQuarters = info.ppqPos;
    t.positionValid = (info.flags & kVstPpqPosValid) != 0;
    t.barStartQuarters = info.barStartPos;
    t.barStartValid = (info.flags & kVstBarsValid) != 0;
    t.timeSigNumerator = info.timeSigNumerator;
    t.timeSigDenominator = info.timeSigDenominator;
    t.timeSigValid = (info.flags & kVstTimeSigValid) != 0;
    t.playing = (info.flags & kVstTransportPlaying) != 0;
    t.transportChanged = (info.flags & kVstTransportChanged) != 0;
    return t;
}

}  // namespace vantrel
