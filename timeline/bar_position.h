// One position of a host that tells bar and beat (LV2's time:Position), each
// field with whether the host gave it.
#pragma once

namespace vantrel {

struct BarPosition {
    bool hasBpm = false, hasSpeed = false, hasBar = false, hasBarBeat = false, hasBeatsPerBar = false;
    double bpm = 0.0, speed = 0.0, bar = 0.0, barBeat = 0.0, beatsPerBar = 0.0;
};

}  // namespace vantrel
