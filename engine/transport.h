// The host's transport for one audio block, as the format adaptor reports
// it: each field comes with whether the host gave it, so that every format's
// own flags translate without loss.
#pragma once

#include <cstdint>

namespace vantrel {

struct Transport {
    double sampleRate = 0.0;  // the host's rate for this record (positions to samples)
    double tempoBpm = 0.0;
    bool tempoValid = false;
    double positionQuarters = 0.0;  // position in quarter notes
    bool positionValid = false;
    double barStartQuarters = 0.0;  // quarter-note position of the current bar's start
    bool barStartValid = false;
    int32_t timeSigNumerator = 0;
    int32_t timeSigDenominator = 0;
    bool timeSigValid = false;
    bool playing = false;
    // Playback started, stopped or jumped since the last block.
    bool transportChanged = false;
};

// Distance in samples from the record's position to the next bar line; 0
// without a record or without a usable tempo. Never negative.
int32_t samplesUntilNextBar(const Transport* transport);

}  // namespace vantrel
