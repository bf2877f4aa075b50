// Writes an atom sequence of time:Position objects into a port buffer, as an
// LV2 host does, with the atom forge of the LV2 headers.
#pragma once

#include <lv2/atom/forge.h>
#include <lv2/time/time.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/lv2/urid_map.h"

namespace vantrel::lv2test {

// One time:Position; fields left out are not written.
struct Position {
    int64_t frame = 0;
    bool withBpm = true;
    double bpm = 120.0;
    double speed = 1.0;
    double bar = 0.0;
    double barBeat = 0.0;
    double beatsPerBar = 4.0;
};

// The position at ppq quarter notes in 4/4.
inline Position positionAtPpq(int64_t frame, double ppq, double bpm, bool withBpm = true) {
    Position p;
    p.frame = frame;
    p.bpm = bpm;
    p.withBpm = withBpm;
    p.bar = std::floor(ppq / 4.0);
    p.barBeat = ppq - p.bar * 4.0;
    return p;
}

class PositionWriter {
public:
    explicit PositionWriter(UridMap& map) : map(map) { lv2_atom_forge_init(&forge, map.mapFeature()); }

    // Starts an empty sequence in buffer (bytes long, 8-byte aligned).
    void begin(void* buffer, uint32_t bytes) {
        lv2_atom_forge_set_buffer(&forge, static_cast<uint8_t*>(buffer), bytes);
        lv2_atom_forge_sequence_head(&forge, &frame, 0);
    }
    void add(const Position& p) {
        lv2_atom_forge_frame_time(&forge, p.frame);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge, &object, 0, map.map(LV2_TIME__Position));
        if (p.withBpm) {
            lv2_atom_forge_key(&forge, map.map(LV2_TIME__beatsPerMinute));
            lv2_atom_forge_float(&forge, float(p.bpm));
        }
        lv2_atom_forge_key(&forge, map.map(LV2_TIME__speed));
        lv2_atom_forge_float(&forge, float(p.speed));
        lv2_atom_forge_key(&forge, map.map(LV2_TIME__bar));
        lv2_atom_forge_long(&forge, int64_t(p.bar));
        // As a double: the tests' positions are exact to the sample.
        lv2_atom_forge_key(&forge, map.map(LV2_TIME__barBeat));
        lv2_atom_forge_double(&forge, p.barBeat);
        lv2_atom_forge_key(&forge, map.map(LV2_TIME__beatsPerBar));
        lv2_atom_forge_float(&forge, float(p.beatsPerBar));
        lv2_atom_forge_pop(&forge, &object);
    }
    void end() { lv2_atom_forge_pop(&forge, &frame); }

private:
    UridMap& map;
    LV2_Atom_Forge forge;
    LV2_Atom_Forge_Frame frame;
};

}  // namespace vantrel::lv2test
