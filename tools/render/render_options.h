// The render command's command line: which plug-in, how to drive it, which
// files to read and write. Everything here is checked before any file is
// opened; a wrong command line is exit status 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "tools/render/effect.h"

namespace vantrel::render {

struct RenderOptions {
    std::string dllPath;  // "" for the default plug-in
    bool mono = false;    // the default plug-in's mono variant
    std::vector<std::string> files;
    std::string outDir;            // "" for one input and one output
    std::string coefficientsPath;  // "" for none
    EffectSettings effect;         // its sample rate comes from each input
    double mixPercent = 100.0;     // share of the effect's output; the rest is the input
    bool downmix = false;          // a file with more channels than the effect is mixed down
    bool lfe = false;              // a 5.1 or 7.1 downmix keeps the LFE channel
    bool noClobber = false;
    enum class Progress { Automatic, Always, Never } progress = Progress::Automatic;
    bool timing = false;     // report the processing time on stderr
    bool normalize = false;  // scale the output so that its peak is kNormalizedPeak
    bool listRates = false;  // print the rates and stop
    bool help = false;
    bool version = false;
    bool serve = false;  // the Windows program as the native command's helper under Wine
};

struct ParseResult {
    bool ok = false;
    std::string error;  // why parsing failed: one line naming the option, the value and what is accepted
    RenderOptions options;
};

// Parses the arguments after the program name.
ParseResult parseRenderOptions(const std::vector<std::string>& args);

// The --help text: the command's manual.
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
