#include "timeline/carried_position.h"

#include <cmath>

#include "timeline/jump.h"

namespace vantrel {

namespace {

constexpr double kDefaultBeatsPerBar = 4.0;
// Bars of more beats than this are not meant: the engine counts four.
constexpr double kMaxBeatsPerBar = 1024.0;
// A host that sends no speed is taken to be playing.
constexpr double kDefaultSpeed = 1.0;

double beatsPerBarOf(const BarPosition& f) {
    return f.hasBeatsPerBar && f.beatsPerBar >= 1.0 && f.beatsPerBar <= kMaxBeatsPerBar ? f.beatsPerBar
                                                                                        : kDefaultBeatsPerBar;
}

// Beats per sample at normal speed; 0 without a usable tempo or rate.
double beatsPerSample(const BarPosition& f, double sampleRate) {
    const double beats = f.hasBpm ? f.bpm / 60.0 / sampleRate : 0.0;
    return std::isfinite(beats) && beats > 0.0 ? beats : 0.0;
}

}  // namespace

void CarriedPosition::apply(const BarPosition& fields) {
    BarPosition next = state;
    if (!haveAny) next.speed = kDefaultSpeed;
    if (fields.hasBpm) next.bpm = fields.bpm, next.hasBpm = true;
    if (fields.hasSpeed) next.speed = fields.speed, next.hasSpeed = true;
    if (fields.hasBeatsPerBar) next.beatsPerBar = fields.beatsPerBar, next.hasBeatsPerBar = true;
    if (fields.hasBar) next.bar = fields.bar, next.hasBar = true;
    if (fields.hasBarBeat) next.barBeat = fields.barBeat, next.hasBarBeat = true;

    bool jumped = !haveAny || next.speed != state.speed;
    if (!jumped && (fields.hasBar || fields.hasBarBeat)) {
        // Distance in beats between where the host is and where the carried
        // position is; without both bar numbers, within the bar.
        const double perBar = beatsPerBarOf(next);
        double distance = next.barBeat - state.barBeat;
        if (fields.hasBar && state.hasBar) {
            distance += (next.bar - state.bar) * perBar;
        } else {
            distance = std::remainder(distance, perBar);
        }
        // Ardour sends a position every block while it rolls, rounded to
        // its ticks: the shared tolerance takes that for no jump.
        jumped = isJump(distance);
    }
    state = next;
    haveAny = true;
    changed = changed || jumped;
}

void CarriedPosition::advance(int64_t frames, double sampleRate) {
    if (!haveAny || !state.hasBarBeat || frames <= 0) return;
    const double beats = double(frames) * beatsPerSample(state, sampleRate) * state.speed;
    if (!(beats != 0.0) || !std::isfinite(beats)) return;
    const double perBar = beatsPerBarOf(state);
    const double position = state.barBeat + beats;
    const double bars = std::floor(position / perBar);
    state.barBeat = position - bars * perBar;
    state.bar += bars;
}

Transport CarriedPosition::takeTransport(double sampleRate) {
    Transport t;
    t.sampleRate = sampleRate;
    t.tempoBpm = state.bpm;
    t.tempoValid = state.hasBpm;
    // The bar's start as position 0, the position as the beat within the bar.
    t.positionQuarters = state.barBeat;
    t.positionValid = state.hasBarBeat;
    t.barStartQuarters = 0.0;
    t.barStartValid = state.hasBarBeat;
    t.timeSigValid = state.hasBeatsPerBar && beatsPerBarOf(state) == state.beatsPerBar;
    t.timeSigNumerator = t.timeSigValid ? int32_t(std::lround(state.beatsPerBar)) : 0;
    t.timeSigDenominator = 4;
    t.playing = state.speed != 0.0;
    t.transportChanged = changed;
    changed = false;
    return t;
}

}  // namespace vantrel
