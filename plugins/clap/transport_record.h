// The host's CLAP transport record as the engine's transport record. CLAP
// has no "transport changed" flag: the host timeline derives it.
#pragma once

#include "engine/transport.h"
#include "platform/clap/clap_abi.h"

namespace vantrel::clapfx {

// Each field is valid exactly when the record's flag for it is set; the bar
// start comes with the beat timeline. sampleRate: the rate of activation.
inline Transport transportFromClap(const clap::EventTransport& record, double sampleRate) {
    const uint32_t flags = record.flags;
    const double perQuarter = double(clap::kBeatTimeFactor);
    Transport t;
    t.sampleRate = sampleRate;
    t.tempoBpm = record.tempo;
    t.tempoValid = (flags & clap::kTransportHasTempo) != 0;
    t.positionQuarters = double(record.song_pos_beats) / perQuarter;
    t.positionValid = (flags & clap::kTransportHasBeatsTimeline) != 0;
    t.barStartQuarters = double(record.bar_start) / perQuarter;
    t.barStartValid = t.positionValid;
    t.timeSigNumerator = record.tsig_num;
    t.timeSigDenominator = record.tsig_denom;
    t.timeSigValid = (flags & clap::kTransportHasTimeSignature) != 0;
    t.playing = (flags & clap::kTransportIsPlaying) != 0;
    return t;
}

}  // namespace vantrel::clapfx
