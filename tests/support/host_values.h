// Values that tests on either side of the plug-in's interface write the same
// way: a host's time record of a playing transport (VST 2 and the engine's
// own record), and the parameter values that select a rate table entry or a
// tempo, from the engine's own rules.
#pragma once

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "engine/transport.h"
#include "platform/vst2/vst2_abi.h"

namespace vantrel::testsupport {

constexpr double kTestSampleRate = 44100.0;
constexpr double kTestTempoBpm = 120.0;

// A time record of a playing transport in 4/4 at position 0, with tempo,
// position, bars and time signature valid.
inline VstTimeInfo playingTimeInfo(double sampleRate = kTestSampleRate, double bpm = kTestTempoBpm) {
    VstTimeInfo record{};
    record.sampleRate = sampleRate;
    record.tempo = bpm;
    record.timeSigNumerator = 4;
    record.timeSigDenominator = 4;
    record.flags = kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid | kVstTransportPlaying;
    return record;
}

// The same transport as the engine's record.
inline Transport playingTransport(double sampleRate = kTestSampleRate, double bpm = kTestTempoBpm) {
    Transport t;
    t.sampleRate = sampleRate;
    t.tempoBpm = bpm;
    t.tempoValid = t.positionValid = t.barStartValid = t.timeSigValid = t.playing = true;
    t.timeSigNumerator = 4;
    t.timeSigDenominator = 4;
    return t;
}

// Rate parameter value in the middle of rate table entry `index` (0 to 23).
inline float rateValue(int index) { return rateValueForIndex(index); }

// Tempo parameter value that gives `bpm`.
inline float tempoValue(double bpm) { return tempoValueFromBpm(bpm); }

}  // namespace vantrel::testsupport
