// The real-host tests' signal tool.
//
//   cycle_starts source OUT.wav SECONDS LEVEL [SAMPLE_RATE]
//       writes a stereo 32-bit float WAV holding LEVEL on every sample: the
//       input that makes the effect's cycle starts visible (see cycle_detector.h).
//   cycle_starts find IN.wav [CHANNEL]
//       prints a '#' line with the file's rate, length and peak (of all
//       channels), then the sample position of every cycle start in CHANNEL,
//       one a line. Without CHANNEL every channel must start its cycles on
//       the same samples (the effect moves one coefficient set for all).
//
// Exit status 0 on success, 1 on an unreadable file, 2 on bad arguments,
// 3 when the channels disagree.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/hosts/cycle_detector.h"
#include "tests/hosts/wav_file.h"

using vantrel::hosttest::WavAudio;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: cycle_starts source OUT.wav SECONDS LEVEL [SAMPLE_RATE]\n"
                 "       cycle_starts find IN.wav [CHANNEL]\n");
    return 2;
}

int writeSource(int argc, char** argv) {
    if (argc < 5 || argc > 6) return usage();
    WavAudio audio;
    audio.channels = 2;
    audio.sampleRate = argc == 6 ? std::atoi(argv[5]) : 44100;
    const double seconds = std::atof(argv[3]);
    const float level = static_cast<float>(std::atof(argv[4]));
    if (audio.sampleRate <= 0 || !(seconds > 0.0)) return usage();
    audio.samples.assign(static_cast<size_t>(seconds * audio.sampleRate) * audio.channels, level);
    if (!vantrel::hosttest::writeWav(argv[2], audio)) {
        std::fprintf(stderr, "cycle_starts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

std::vector<double> channelOf(const WavAudio& audio, int channel) {
    std::vector<double> y(static_cast<size_t>(audio.frames()));
    for (size_t i = 0; i < y.size(); ++i) y[i] = audio.samples[i * audio.channels + channel];
    return y;
}

int findStarts(int argc, char** argv) {
    if (argc < 3 || argc > 4) return usage();
    WavAudio audio;
    std::string error;
    if (!vantrel::hosttest::readWav(argv[2], audio, error)) {
        std::fprintf(stderr, "cycle_starts: %s\n", error.c_str());
        return 1;
    }
    const bool allChannels = argc == 3;
    const int channel = allChannels ? 0 : std::atoi(argv[3]);
    if (channel < 0 || channel >= audio.channels) {
        std::fprintf(stderr, "cycle_starts: %s has no channel %d\n", argv[2], channel);
        return 2;
    }
    const std::vector<double> y = channelOf(audio, channel);
    const std::vector<int64_t> starts = vantrel::hosttest::findCycleStarts(y);
    if (allChannels) {
        for (int other = 1; other < audio.channels; ++other) {
            if (vantrel::hosttest::findCycleStarts(channelOf(audio, other)) != starts) {
                std::fprintf(stderr, "cycle_starts: channel %d of %s starts its cycles elsewhere than channel 0\n",
                             other, argv[2]);
                return 3;
            }
        }
    }
    double peak = 0.0;
    for (const float v : audio.samples) peak = std::max(peak, std::fabs(double(v)));
    std::printf("# sample rate %d, %lld frames, %s, peak %.6g\n", audio.sampleRate, static_cast<long long>(y.size()),
                allChannels ? "all channels alike" : ("channel " + std::to_string(channel)).c_str(), peak);
    for (const int64_t start : starts) std::printf("%lld\n", static_cast<long long>(start));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "source") return writeSource(argc, argv);
    if (command == "find") return findStarts(argc, argv);
    return usage();
}
