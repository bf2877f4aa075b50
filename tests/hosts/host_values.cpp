// vantrel-host-values: prints, as shell assignments, what the real-host tests
// take from the engine's headers: the parameter count, the parameter indices
// and values that they set on the plug-in as a user would (rate "1", one
// cycle per beat; smoothing 0, the coefficients jump at each cycle start;
// tempo "auto", the host's tempo) and the chosen rate's cycles per beat.
#include <cstdio>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"

int main() {
    int oneCyclePerBeat = -1;
    for (int i = 0; i < kNumSyncRates; ++i)
        if (!std::strcmp(vantrel::kSyncRates[i].label, "1")) oneCyclePerBeat = i;
    if (oneCyclePerBeat < 0) return 1;
    const float rate = rateValueForIndex(oneCyclePerBeat);
    constexpr float kTempoAuto = 0.0f;
    constexpr float kNoSmoothing = 0.0f;
    std::printf("VANTREL_NUM_PARAMS=%d\n", kNumParams);
    std::printf("VANTREL_PARAMS=%d=%.9g,%d=%.9g,%d=%.9g\n", kRate, rate, kTempo, kTempoAuto, kSmoothing, kNoSmoothing);
    std::printf("VANTREL_CYCLES_PER_BEAT=%.9g\n", vantrel::rateFactorFor(rate));
    return 0;
}
