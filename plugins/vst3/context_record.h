// The host's ProcessContext as the engine's transport record. VST 3 has no
// "transport changed" flag: the host timeline derives it, as for CLAP.
#pragma once

#include "engine/transport.h"
#include "platform/vst3/vst3_processor.h"

namespace vantrel::vst3fx {

// Each field counts exactly when the context's flag for it is set; the bar
// start only with the musical position it belongs to. sampleRate: the rate
// of the processing setup.
inline Transport transportFromContext(const vst3::ProcessContext& context, double sampleRate) {
    using C = vst3::ProcessContext;
    const uint32_t state = context.state;
    Transport t;
    t.sampleRate = sampleRate;
    t.tempoBpm = context.tempo;
    t.tempoValid = (state & C::kTempoValid) != 0;
    t.positionQuarters = context.projectTimeMusic;
    t.positionValid = (state & C::kProjectTimeMusicValid) != 0;
    t.barStartQuarters = context.barPositionMusic;
    t.barStartValid = t.positionValid && (state & C::kBarPositionValid) != 0;
    t.timeSigNumerator = context.timeSigNumerator;
    t.timeSigDenominator = context.timeSigDenominator;
    t.timeSigValid = (state & C::kTimeSigValid) != 0;
    t.playing = (state & C::kPlaying) != 0;
    return t;
}

}  // namespace vantrel::vst3fx
