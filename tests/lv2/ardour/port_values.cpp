// Prints, as shell assignments, the control port values that the Ardour test
// sets (VANTREL_PARAMS, port index=value) and what they mean, from the
// engine's and the port table's own definitions: rate "1" (one cycle per
// beat), tempo "auto", no smoothing.
#include <cstdio>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "plugins/lv2/ports.h"

int main() {
    int entry = 0;
    while (entry < kNumSyncRates && std::strcmp(vantrel::kSyncRates[entry].label, "1") != 0) ++entry;
    const float rate = vantrel::lv2::portFromParameter(kRate, rateValueForIndex(entry));
    const float tempo = vantrel::lv2::portFromParameter(kTempo, 0.0f);
    const float smoothing = vantrel::lv2::portFromParameter(kSmoothing, 0.0f);
    std::printf("VANTREL_PARAMS=%d=%g,%d=%g,%d=%g\n", int(kRate), double(rate), int(kTempo), double(tempo),
                int(kSmoothing), double(smoothing));
    std::printf("VANTREL_CYCLES_PER_BEAT=%g\n", double(vantrel::kSyncRates[entry].factor));
    return 0;
}
