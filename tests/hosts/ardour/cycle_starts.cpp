// vantrel-cycle-starts <render.wav>
//
// Prints the sample position of every cycle start found in a host's render of
// a constant input through the plug-in with smoothing 0 (cycle_detector.h),
// one per line, after a first line "rate <sample rate> length <samples>".
#include <cstdio>
#include <string>

#include "tests/hosts/ardour/cycle_detector.h"
#include "tests/hosts/ardour/wav_channel.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <render.wav>\n", argv[0]);
        return 2;
    }
    vantrel::hosttest::WavChannel wav;
    std::string error;
    if (!vantrel::hosttest::readFirstChannel(argv[1], wav, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("rate %d length %zu\n", wav.sampleRate, wav.samples.size());
    for (std::size_t start : vantrel::hosttest::cycleStarts(wav.samples)) std::printf("%zu\n", start);
    return 0;
}
