// Reads the time:Position objects out of the host's atom sequence, never
// past the bytes the sequence declares nor past the caller's bound (a
// sequence longer than the bound is read up to it): events, objects and
// values that do not fit, atoms of other types and sequences stamped in beats
// are skipped.
#pragma once

#include <cstdint>

#include "plugins/lv2/time_urids.h"
#include "timeline/bar_position.h"

namespace vantrel::lv2 {

// Receives the positions in sequence order with their frame time stamps: the
// fields of each time:Position the plug-in uses (numbers of any atom number
// type).
class PositionSink {
public:
    virtual void position(int64_t frame, const BarPosition& fields) = 0;

protected:
    ~PositionSink() = default;
};

// Bytes of an input sequence the plug-in reads at most, whatever size the
// sequence claims: the buffer size the port asks of the host
// (rsz:minimumSize), so that a sequence claiming more is never read beyond
// the host's buffer.
constexpr uint32_t kSequenceReadLimit = 4096;

// buffer: the port's atom (null when unconnected); capacity: the bytes that
// may be read from it.
void readPositions(const void* buffer, uint32_t capacity, const TimeUrids& urids, PositionSink& sink);

}  // namespace vantrel::lv2
