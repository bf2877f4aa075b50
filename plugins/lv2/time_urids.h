// The URIDs the time input reads, mapped once at instantiation.
#pragma once

#include <lv2/urid/urid.h>

namespace vantrel::lv2 {

struct TimeUrids {
    LV2_URID sequence = 0, beatTime = 0, object = 0, blank = 0;
    LV2_URID atomFloat = 0, atomDouble = 0, atomInt = 0, atomLong = 0;
    LV2_URID position = 0, bar = 0, barBeat = 0, beatsPerBar = 0, beatsPerMinute = 0, speed = 0;
};

// The URIDs from the host's map; false without a map (the time input is
// then never read).
bool mapTimeUrids(const LV2_URID_Map* map, TimeUrids* urids);

}  // namespace vantrel::lv2
