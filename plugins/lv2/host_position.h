// The host's musical position between the time:Position objects it sends:
// LV2 hosts send one when something changes (start, stop, locate, tempo),
// so the plug-in carries the position on through the blocks in between.
// Gives the engine's transport record for each stretch of audio.
#pragma once

#include <cstdint>

#include "engine/transport.h"
#include "plugins/lv2/time_reader.h"

namespace vantrel::lv2 {

class HostPosition {
public:
    // True once a position has arrived.
    bool known() const { return haveAny; }

    // Takes one position from the host. Fields it lacks keep their values.
    // The first position, a change of speed and a position more than a
    // 128th of a beat from the carried one count as a transport change.
    void apply(const PositionFields& fields);
    // Carries the position frames samples on.
    void advance(int64_t frames, double sampleRate);

    // The record for the audio from here; the transport change goes out once.
    Transport takeTransport(double sampleRate);

private:
    bool haveAny = false;
    bool changed = false;
    PositionFields state;
};

}  // namespace vantrel::lv2
