// vantrel-host-values: prints, as shell assignments, what the real-host tests
// take from the engine's headers: the parameter count, the parameter indices
// and values that they set on the plug-in as a user would (rate "1", one
// cycle per beat; smoothing 0, the coefficients jump at each cycle start;
// tempo "auto", the host's tempo) and the chosen rate's cycles per beat.
// With the argument "plain" the values are plain ones, as VST 3 hosts such
// as Ardour set them: the rate's entry, the tempo in bpm (its lowest, "auto")
// and the smoothing in percent.
#include <cstdio>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"

int main(int argc, char** argv) {
    const bool plain = argc > 1 && !std::strcmp(argv[1], "plain");
    int oneCyclePerBeat = -1;
    for (int i = 0; i < kNumSyncRates; ++i)
        if (!std::strcmp(vantrel::kSyncRates[i].label, "1")) oneCyclePerBeat = i;
    if (oneCyclePerBeat < 0) return 1;
    const float rate = rateValueForIndex(oneCyclePerBeat);
    constexpr float kTempoAuto = 0.0f;
    constexpr float kNoSmoothing = 0.0f;
    std::printf("VANTREL_NUM_PARAMS=%d\n", kNumParams);
    const double tempoShown = plain ? vantrel::tempoBpmFromValue(kTempoAuto) : kTempoAuto;
    const double rateShown = plain ? double(oneCyclePerBeat) : double(rate);
    std::printf("VANTREL_PARAMS=%d=%.9g,%d=%.9g,%d=%.9g\n", kRate, rateShown, kTempo, tempoShown, kSmoothing,
                double(kNoSmoothing));
    std::printf("VANTREL_CYCLES_PER_BEAT=%.9g\n", vantrel::rateFactorFor(rate));
    return 0;
}
