#include "plugins/clap/transport_watch.h"

#include <cmath>

namespace vantrel::clapfx {

namespace {

double quartersFrom(clap::BeatTime beats) { return double(beats) / double(clap::kBeatTimeFactor); }

double quartersPerSample(const Transport& t) {
    return t.tempoValid && t.sampleRate > 0.0 ? t.tempoBpm / 60.0 / t.sampleRate : 0.0;
}

}  // namespace

bool TransportWatch::next(const clap::EventTransport* record, double sampleRate, uint32_t frames, Transport& out) {
    if (!record) {
        reset();
        return false;
    }
    const uint32_t flags = record->flags;
    Transport t;
    t.sampleRate = sampleRate;
    t.tempoBpm = record->tempo;
    t.tempoValid = (flags & clap::kTransportHasTempo) != 0;
    t.positionQuarters = quartersFrom(record->song_pos_beats);
    t.positionValid = (flags & clap::kTransportHasBeatsTimeline) != 0;
    t.barStartQuarters = quartersFrom(record->bar_start);
    t.barStartValid = t.positionValid;
    t.timeSigNumerator = record->tsig_num;
    t.timeSigDenominator = record->tsig_denom;
    t.timeSigValid = (flags & clap::kTransportHasTimeSignature) != 0;
    t.playing = (flags & clap::kTransportIsPlaying) != 0;

    const bool jumped =
        hasExpected && t.positionValid && !(std::fabs(t.positionQuarters - expectedQuarters) <= kJumpToleranceQuarters);
    t.transportChanged = t.playing && (!wasPlaying || jumped);

    wasPlaying = t.playing;
    const double step = quartersPerSample(t);
    hasExpected = t.playing && t.positionValid && step > 0.0;
    if (hasExpected) expectedQuarters = t.positionQuarters + step * double(frames);
    out = t;
    return true;
}

Transport transportAt(const Transport& blockStart, uint32_t offset) {
    Transport t = blockStart;
    if (offset == 0) return t;
    if (t.positionValid) t.positionQuarters += quartersPerSample(t) * double(offset);
    t.transportChanged = false;
    return t;
}

}  // namespace vantrel::clapfx
