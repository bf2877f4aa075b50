// The host's CLAP transport record as the engine's transport, block by
// block. CLAP has no "transport changed" flag, so the watch derives it: the
// first playing block after a stop (or after activation) and a playing
// block whose position is not where the previous one's tempo led count as
// a change, which aligns the next cycle to the bar.
#pragma once

#include <cstdint>

#include "engine/transport.h"
#include "platform/clap/clap_abi.h"

namespace vantrel::clapfx {

// Position differences up to this many quarter notes are rounding, not a jump.
constexpr double kJumpToleranceQuarters = 1.0 / 1024.0;

class TransportWatch {
public:
    // Forgets the previous block: the next playing block is a start.
    void reset() {
        wasPlaying = false;
        hasExpected = false;
    }

    // The engine's record of this block (frames long at sampleRate); false,
    // and out untouched, when the host gave no record.
    bool next(const clap::EventTransport* record, double sampleRate, uint32_t frames, Transport& out);

private:
    bool wasPlaying = false;
    bool hasExpected = false;
    double expectedQuarters = 0.0;
};

// The record's position moved on by offset samples at its tempo (the start
// of a span inside the block); the change flag stays with the block's start.
Transport transportAt(const Transport& blockStart, uint32_t offset);

}  // namespace vantrel::clapfx
