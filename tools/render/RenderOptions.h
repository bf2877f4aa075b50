// Command line of the render program: which plug-in, how to drive it, and
// which raw audio files to read and write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/parameters.h"

namespace vantrel::render {

struct RenderOptions {
    std::string dllPath;
    std::string dllName;           // the plug-in as messages name it ("" names dllPath)
    std::string inputName;         // the input as messages name it ("" names inputPath)
    std::string inputPath;         // raw 32-bit float samples, interleaved
    std::string outputPath;        // same encoding, the plug-in's output channels
    std::string coefficientsPath;  // "" for none
    double sampleRate = 44100.0;   // of the input
    int32_t inputChannels = 2;     // of the input
    double hostTempoBpm = 120.0;   // the tempo the host reports
    bool useParameterTempo = false;
    double parameterTempoBpm = 120.0;  // with useParameterTempo
    std::string rateLabel;             // "" keeps the plug-in's rate
    bool setSmoothing = false;
    double smoothingPercent = 3.0;
    double mixPercent = 100.0;  // share of the effect's output; the rest is the input
    bool setSeed = false;
    uint64_t seed = 0;     // with setSeed: sent to the effect before the render
    bool downmix = false;  // a file with more channels than the effect is mixed down
    int32_t blockSize = 512;
    enum class Progress { Automatic, Always, Never } progress = Progress::Automatic;
    bool timing = false;     // report the processing time on stderr
    bool normalize = false;  // scale the output so that its peak is kNormalizedPeak
    bool listRates = false;  // print the effect's rates and stop
    bool help = false;
};

struct ParseResult {
    bool ok = false;
    std::string error;  // why parsing failed: one line naming the option, the value and what is accepted
    RenderOptions options;
};

// Parses the arguments after the program name.
ParseResult parseRenderOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
const char* renderUsage();

// Peak level of a normalised output: -1 dB below full scale.
constexpr float kNormalizedPeak = 0.89125094f;

// Largest accepted block size and channel count of an input.
constexpr int32_t kMaxBlockSize = 1 << 20;
constexpr int32_t kMaxInputChannels = 64;
// Sample rates a file can carry that the effect is meant for.
constexpr double kMinSampleRate = 1000.0;
constexpr double kMaxSampleRate = 1536000.0;
// Tempos: the effect's own range, for the host's tempo as for the parameter.
constexpr double kMinTempoBpm = double(kTempoMinBpm);
constexpr double kMaxTempoBpm = double(kTempoMaxBpm);

}  // namespace vantrel::render
