// The records of a host that gives one with every block but no "transport
// changed" flag (CLAP): the watch derives it. The first playing block after
// a stop (or after a reset) and a playing block whose position is not where
// the previous block's tempo led count as a change, which aligns the next
// cycle to the bar.
#pragma once

#include <cstdint>

#include "engine/transport.h"

namespace vantrel {

class RecordWatch {
public:
    // Forgets the previous block: the next playing block is a start.
    void reset() {
        wasPlaying = false;
        hasExpected = false;
    }

    // The host's record of a block frames long, its change flag set as
    // derived; with no record (null) the watch resets.
    void next(Transport* record, uint32_t frames);

private:
    bool wasPlaying = false;
    bool hasExpected = false;
    double expectedQuarters = 0.0;
};

// Quarter notes per sample of a record; 0 without its tempo or rate.
double quartersPerSample(const Transport& t);

// The record's position moved on by offset samples at its tempo (the start
// of a span inside the block); the change flag stays with the block's start.
Transport transportAt(const Transport& blockStart, uint32_t offset);

}  // namespace vantrel
