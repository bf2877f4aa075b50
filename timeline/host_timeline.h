// The host's time as the engine meets it, whatever the format. An adaptor
// translates its host's records or positions into the timeline and hands it
// the block's buffers; the timeline decides when the engine follows the
// host, what tempo "auto" runs at before the host has told one, when the
// transport started or jumped, where the position stands between the
// host's reports, and runs the block through the engine in spans cut at the
// host's timed changes. Plain state, no allocation, lock or host call.
//
// Per block an adaptor calls, on the audio thread:
//   a record host:   record(r), beginBlock(...), then for each timed change
//                    runUntil(t) before applying it, finishBlock();
//   a position host: beginBlock(...), then for each position stamped t
//                    runUntil(t), position(p), finishBlock().
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/transport.h"
#include "timeline/bar_position.h"
#include "timeline/carried_position.h"
#include "timeline/record_watch.h"

namespace vantrel {

// How a format's host tells the time.
enum class HostClock : uint8_t {
    // A record with every block, asked for only while the tempo follows the
    // host, which flags starts, stops and jumps itself (VST 2).
    kFlaggedRecords,
    // A record with every block, or none, without a change flag: a start of
    // playback and a jump while playing are derived (CLAP).
    kRecords,
    // Bar-and-beat positions only when something changes, carried on in
    // between: the first one, a change of speed (a stop too) and a jump are
    // changes (LV2).
    kPositions,
};

class HostTimeline {
public:
    HostTimeline(Engine& engine, HostClock hostClock) : fx(engine), clock(hostClock) {}
    HostTimeline(const HostTimeline&) = delete;
    HostTimeline& operator=(const HostTimeline&) = delete;

    // At construction: whether the host will report its time, and its tempo
    // now in beats per second (0 when it gave none). Without a usable host
    // tempo the tempo parameter starts at the fallback tempo (120 bpm).
    void start(bool hostReports, float hostBeatsPerSecond);
    // The host's sample rate, for the engine and the carried position.
    void setSampleRate(double sampleRate) {
        rate = sampleRate;
        fx.setSampleRate(float(sampleRate));
    }
    // True when the tempo of the next block comes from the host: the tempo
    // parameter is "auto" and the host reports its time.
    bool followsHost() const { return fx.followsHostTempo(); }
    // An "auto" tempo runs at the fallback tempo while a position host has
    // sent nothing yet (or cannot be read), as a VST 2 host without time
    // information does. Call after setting the parameters from the host.
    void holdFallbackTempo();

    // Forgets the earlier records (activation): the next playing block is a
    // start.
    void reset() { watch.reset(); }
    // Record clocks, before each beginBlock: the block's record translated,
    // or null when the host gave none. kFlaggedRecords: asked only while
    // followsHost().
    void record(const Transport* hostRecord);
    // Position clock: a position that holds from the current point of the
    // block on (after runUntil of its time stamp).
    void position(const BarPosition& fields) { carried.apply(fields); }
    // Position clock: true once a position has arrived.
    bool positionKnown() const { return carried.known(); }

    // The block: each channel's buffers (the engine's channels; null
    // entries, or null arrays, are filtered as the engine does), frames
    // long, replacing or adding to the outputs.
    void beginBlock(float* const* inputs, float* const* outputs, uint32_t frames, bool replacing);
    // Runs the audio before `at`, the time of a change the caller applies
    // next; a time at or beyond the block's end runs the rest of it (an
    // empty block's one span included). Times at or before the audio
    // already run do nothing.
    void runUntil(uint32_t at);
    // Runs what is left of the block; a block without frames still decides
    // the tempo once.
    void finishBlock();

private:
    const Transport* spanTransport(uint32_t offset);
    void runSpan(uint32_t offset, uint32_t frames);

    Engine& fx;
    const HostClock clock;
    double rate = Engine::kFallbackSampleRate;

    RecordWatch watch;
    Transport blockRecord;
    bool hasRecord = false;
    CarriedPosition carried;
    Transport span;

    float* inputs[kMaxChannels] = {};
    float* outputs[kMaxChannels] = {};
    bool haveInputs = false, haveOutputs = false, replacing = true;
    uint32_t frames = 0;
    uint32_t done = 0;
    bool finished = true;
};

}  // namespace vantrel
