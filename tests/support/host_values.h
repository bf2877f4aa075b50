// Values that tests on either side of the plug-in's interface write the same
// way: a host's time record of a playing transport, and the parameter values
// that select a rate table entry or a tempo.
#pragma once

#include "platform/vst2/vst2_abi.h"

namespace vantrel::testsupport {

// A time record of a playing transport in 4/4 at position 0, with tempo,
// position, bars and time signature valid.
inline VstTimeInfo playingTimeInfo(double sampleRate = 44100.0, double bpm = 120.0) {
    VstTimeInfo record{};
    record.sampleRate = sampleRate;
    record.tempo = bpm;
    record.timeSigNumerator = 4;
    record.timeSigDenominator = 4;
    record.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid | kVstTransportPlaying;
    return record;
}

// Rate parameter value in the middle of rate table entry `index` (0 to 22;
// the range of the last entry, 23, ends at 1).
inline float rateValue(int index) { return static_cast<float>((index + 0.5) / 23.1); }

// Tempo parameter value that gives `bpm` (39 to 480).
inline float tempoValue(double bpm) { return static_cast<float>((bpm - 39.0) / 441.0); }

}  // namespace vantrel::testsupport
