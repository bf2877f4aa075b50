// The tempo that sizes the cycles: decided at construction and at every block
// start, from the host's transport or from the tempo parameter; and the
// distance to the next bar line for the bar alignment.
#include <cmath>

#include "engine/engine.h"
#include "engine/saturate.h"

namespace vantrel {

namespace {

constexpr float kPerMinute = 1.0f / 60.0f;  // bpm to beats per second
constexpr int32_t kDefaultBeatsPerBar = 4;

}  // namespace

void Engine::startTempo(bool hostProvidesTempo, float hostBeatsPerSecond) {
    hostTempo = hostProvidesTempo;
    beatRate = hostTempo && hostBeatsPerSecond > 0.0f ? hostBeatsPerSecond : parameterBeatsPerSecond();
}

bool Engine::followsHostTempo() const { return vantrel::followsHostTempo(parameter(kTempo), hostTempo ? 1 : 0); }

float Engine::parameterBeatsPerSecond() const {
    return float(tempoBpmFromValue(parameter(kTempo)) * double(kPerMinute));
}

void Engine::decideTempo(const Transport* transport) {
    hasBlockTransport = transport != nullptr;
    if (!transport) {
        beatRate = parameterBeatsPerSecond();
        resyncPending = false;
        return;
    }
    blockTransport = *transport;
    // Host tempo; a record without a usable tempo runs at the parameter's
    // tempo for 0, 39 bpm.
    beatRate = transport->tempoValid ? float(transport->tempoBpm * double(kPerMinute)) : parameterBeatsPerSecond();
    if (!(beatRate > 0.0f)) beatRate = parameterBeatsPerSecond();
    if (transport->transportChanged) {
        // Playback started, stopped or jumped: start an aligned cycle now.
        resyncPending = true;
        cycleCount = 0;
    }
}

int32_t samplesUntilNextBar(const Transport* t) {
    if (!t || !t->tempoValid) return 0;
    const double hostBeatsPerSecond = t->tempoBpm * (1.0 / 60.0);
    const double barStart = t->barStartValid ? t->barStartQuarters : 0.0;
    const double position = t->positionValid ? t->positionQuarters : 0.0;
    const double beatsPerBar =
        (t->timeSigValid && t->timeSigNumerator > 0) ? double(t->timeSigNumerator) : double(kDefaultBeatsPerBar);

    double beatsLeft = 0.0;
    if (position != barStart) {
        // Bring the distance into 0..beatsPerBar, both ends included: a
        // negative distance moves up by whole bars to 0 or above, one beyond
        // a bar moves down by whole bars to at most one bar.
        beatsLeft = barStart + beatsPerBar - position;
        if (beatsLeft < 0.0) {
            beatsLeft = std::fmod(beatsLeft, beatsPerBar);
            if (beatsLeft < 0.0) beatsLeft += beatsPerBar;
        } else if (beatsLeft > beatsPerBar) {
            beatsLeft = std::fmod(beatsLeft, beatsPerBar);
            if (beatsLeft == 0.0) beatsLeft = beatsPerBar;
        }
    }
    // Positions or tempos a host cannot mean (non-finite anywhere) end here
    // as a non-finite count: no alignment.
    const double samples = beatsLeft * t->sampleRate / hostBeatsPerSecond;
    if (!std::isfinite(samples) || samples < 0.0) return 0;
    return truncateToCount(samples);
}

}  // namespace vantrel
