#include "plugins/lv2/time_urids.h"

#include <lv2/atom/atom.h>
#include <lv2/time/time.h>

namespace vantrel::lv2 {

bool mapTimeUrids(const LV2_URID_Map* map, TimeUrids* u) {
    if (!map || !map->map) return false;
    auto id = [map](const char* uri) { return map->map(map->handle, uri); };
    u->sequence = id(LV2_ATOM__Sequence);
    u->beatTime = id(LV2_ATOM__beatTime);
    u->object = id(LV2_ATOM__Object);
    u->blank = id(LV2_ATOM__Blank);
    u->atomFloat = id(LV2_ATOM__Float);
    u->atomDouble = id(LV2_ATOM__Double);
    u->atomInt = id(LV2_ATOM__Int);
    u->atomLong = id(LV2_ATOM__Long);
    u->position = id(LV2_TIME__Position);
    u->bar = id(LV2_TIME__bar);
    u->barBeat = id(LV2_TIME__barBeat);
    u->beatsPerBar = id(LV2_TIME__beatsPerBar);
    u->beatsPerMinute = id(LV2_TIME__beatsPerMinute);
    u->speed = id(LV2_TIME__speed);
    // A map that answers 0 (no URID) for the sequence type maps nothing usable.
    return u->sequence != 0 && u->position != 0;
}

}  // namespace vantrel::lv2
