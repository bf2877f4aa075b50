// The position of a host that tells bar and beat only when something
// changes (start, stop, locate, tempo: LV2 hosts), carried on through the
// blocks in between. Gives the engine's transport record for each stretch
// of audio.
#pragma once

#include <cstdint>

#include "engine/transport.h"
#include "timeline/bar_position.h"

namespace vantrel {

class CarriedPosition {
public:
    // True once a position has arrived.
    bool known() const { return haveAny; }

    // Takes one position from the host. Fields it lacks keep their values.
    // The first position, a change of speed and a jump from the carried
    // position count as a transport change.
    void apply(const BarPosition& fields);
    // Carries the position frames samples on.
    void advance(int64_t frames, double sampleRate);

    // The record for the audio from here; the transport change goes out once.
    Transport takeTransport(double sampleRate);

private:
    bool haveAny = false;
    bool changed = false;
    BarPosition state;
};

}  // namespace vantrel
