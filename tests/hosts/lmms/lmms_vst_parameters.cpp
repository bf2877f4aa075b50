// Prints the attributes of an LMMS project's <vsteffectcontrols> element that
// set the effect's parameters for the cycle-start test: rate "1" (one cycle
// per beat), smoothing 0 (the coefficients jump at each cycle start), the
// tempo given as "auto" (follow the host) or in bpm, coefficients at their
// defaults. LMMS restores each "paramN" attribute "index:name:value" through
// the plug-in's setParameter, in index order.
//
//   lmms_vst_parameters auto|BPM
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "plugins/vst2/parameter_names.h"

namespace {

constexpr const char* kOneCyclePerBeat = "1";

int rateIndexOf(const char* label) {
    for (int i = 0; i < vantrel::kNumSyncRates; ++i)
        if (std::strcmp(vantrel::kSyncRates[i].label, label) == 0) return i;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lmms_vst_parameters auto|BPM\n");
        return 2;
    }
    const bool followHost = std::strcmp(argv[1], "auto") == 0;
    const double bpm = followHost ? 0.0 : std::atof(argv[1]);
    if (!followHost && !(bpm >= vantrel::kTempoMinBpm && bpm <= vantrel::kTempoMaxBpm)) {
        std::fprintf(stderr, "lmms_vst_parameters: tempo %s is neither auto nor %g..%g bpm\n", argv[1],
                     double(vantrel::kTempoMinBpm), double(vantrel::kTempoMaxBpm));
        return 2;
    }
    const int rate = rateIndexOf(kOneCyclePerBeat);
    if (rate < 0) {
        std::fprintf(stderr, "lmms_vst_parameters: no rate \"%s\" in the rate table\n", kOneCyclePerBeat);
        return 1;
    }

    float values[kNumParams];
    for (float& value : values) value = vantrel::kDefaultCoefficient;
    values[kRate] = vantrel::rateValueForIndex(rate);
    values[kTempo] = followHost ? 0.0f : vantrel::tempoValueFromBpm(bpm);
    values[kSmoothing] = 0.0f;

    std::printf("numparams=\"%d\"", int(kNumParams));
    for (int i = 0; i < kNumParams; ++i) {
        char name[64];
        vantrel::vst2text::parameterName(i, name, sizeof name);
        std::printf(" param%d=\"%d:%s:%.9g\"", i, i, name, double(values[i]));
    }
    std::printf("\n");
    return 0;
}
