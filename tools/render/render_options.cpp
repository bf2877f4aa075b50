#include "tools/render/render_options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/sync_rate_table.h"
#include "tools/render/rate_value.h"

namespace vantrel::render {

namespace {

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseInteger(const std::string& text, int32_t minimum, int32_t maximum, int32_t& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end != begin + text.size() || errno == ERANGE || value < minimum || value > maximum) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool parseSeed(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE) return false;
    out = static_cast<uint64_t>(value);
    return true;
}

// Options that take a value, as "--name value" or "--name=value".
bool takesValue(const std::string& name) {
    static const char* const kValued[] = {"--dll",       "--tempo",   "--param-tempo",  "--rate",
                                          "--smoothing", "--block",   "--coefficients", "--mix",
                                          "--seed",      "--out-dir", "--sample-rate",  "--channels"};
    for (const char* valued : kValued)
        if (name == valued) return true;
    return false;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// "--tempo abc: expected a tempo from 39 to 480 bpm"
std::string rangeError(const std::string& name, const std::string& value, const std::string& what, double minimum,
                       double maximum, const std::string& unit) {
    return name + " " + (value.empty() ? "\"\"" : value) + ": expected " + what + " from " + number(minimum) + " to " +
           number(maximum) + (unit.empty() ? "" : " " + unit);
}

bool inRange(const std::string& text, double minimum, double maximum, double& out) {
    double value = 0.0;
    if (!parseNumber(text, value) || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

std::vector<std::string> tableLabels() {
    std::vector<std::string> labels;
    for (const SyncRate& rate : kSyncRates) labels.push_back(rate.label);
    return labels;
}

}  // namespace

namespace {

// The manual, in the parts that differ: the Linux program reads every format
// of libsndfile and runs DLLs under Wine; the Windows one reads WAV and
// loads DLLs of its own width.
constexpr const char* kUsageHead = R"(usage: vantrel-render [options] INPUT OUTPUT
       vantrel-render [options] --out-dir DIR INPUT...
       vantrel-render --list-rates

)";
#ifdef _WIN32
constexpr const char* kUsageIntro = R"(Renders WAV files through a Vantrel plug-in DLL, the way a host plays a
track at a steady tempo from bar 1. Reads WAV and RF64 in every PCM and
float sample format (also 64-bit float), at the file's own sample rate
(nothing is resampled).

)";
constexpr const char* kUsagePlugin = R"(Plug-in:
  --dll PATH          the plug-in DLL of this program's width. Default:
                      vantrel-stereo.dll beside this program, in the build
                      tree it was built in, or in the installer's default
                      folder, %ProgramFiles%\VSTPlugins.
  --mono              the default plug-in's mono variant, vantrel-mono.dll
)";
constexpr const char* kUsageOutput = R"(Output:
  .wav (RF64 beyond 4 GB) is written as 32-bit float and keeps every value,
  also above full scale (the filter's gain moves with its coefficients, so
  peaks above 0 dB are common).
)";
#else
constexpr const char* kUsageIntro = R"(Renders audio files through a Vantrel plug-in, the way a host plays a track
at a steady tempo from bar 1. Reads WAV (every sample format, also 64-bit
float, RF64 and W64), FLAC, AIFF, Ogg Vorbis and Opus, MP3 and the other
formats of libsndfile, at the file's own sample rate (nothing is resampled).

)";
constexpr const char* kUsagePlugin = R"(Plug-in:
  --dll PATH          the plug-in library. Default: the Linux stereo plug-in
                      vantrel-stereo.so of the native build (scripts/build.sh
                      native), looked for beside this program, in the build
                      tree, in ~/.vst, /usr/local/lib/vst and /usr/lib/vst.
                      A Windows DLL (32- or 64-bit, the width is read from
                      the file) runs under Wine through the Windows render
                      program of its width (scripts/build.sh win32 or win64);
                      the first start of Wine takes a while and is said.
  --mono              the default plug-in's mono variant, vantrel-mono.so
)";
constexpr const char* kUsageOutput = R"(Output:
  The output's format follows its name. .wav (RF64 beyond 4 GB), .w64, .caf
  and .rf64 are written as 32-bit float and keep every value, also above full
  scale (the filter's gain moves with its coefficients, so peaks above 0 dB
  are common). .flac and .aiff (24-bit), .ogg (Vorbis), .opus and .mp3 clip
  at full scale: the command then warns once with the peak.
)";
#endif
constexpr const char* kUsagePlaying = R"(  --list-rates        print the plug-in's 24 rates with their cycles per beat
Playing:
  --tempo BPM         the host's tempo, 39 to 480 (120)
  --param-tempo BPM   set the plug-in's own tempo instead, 39 to 480
                      (default: it follows the host)
  --rate LABEL        cycles per beat by label: 1/4, 1, 3, infinity, ...
                      (default: the plug-in's, 1; --list-rates lists them)
  --smoothing PCT     glide length in percent of a cycle, 0 to 100 (3)
  --mix PCT           share of the plug-in in the output, the rest is the dry
                      input, 0 to 100 (100). The coefficients log is the same
                      at any mix: it shows the filter, not the blend.
  --seed N            seed of the random targets, 0 to 18446744073709551615.
                      The same input, options and seed give the same output
                      bytes, with the Linux plug-in and 32-bit and 64-bit
                      DLLs alike. Without it a fresh seed is drawn and
                      printed, so a render can be repeated.
  --block N           frames per audio call, 1 to 1048576 (512)
Channels:
  An input with as many channels as the plug-in is rendered as it is; a mono
  input feeds both channels of the stereo plug-in (said on stderr). An input
  with more channels than the plug-in is refused unless --downmix:
  --downmix           mix the channels down to the plug-in's count, and say
                      so. 5.1 (L R C LFE Ls Rs) and 7.1 (L R C LFE Lb Rb Ls
                      Rs) fold the standard way: the centre and the
                      surrounds into both sides at -3 dB, the LFE dropped;
                      for the mono plug-in the mean of the two sides. Other
                      layouts: each plug-in channel hears the mean of every
                      2nd file channel, or of all for the mono plug-in.
  --lfe               keep the LFE in a 5.1 or 7.1 downmix (both sides, -3 dB)
)";
constexpr const char* kUsageRest = R"(  --normalize         scale the render to peak at -1 dB (renders twice: once
                      to measure, once to write)
  --coefficients FILE write the five coefficients after every block as text
                      (one input only)
  --out-dir DIR       render several inputs into DIR, names kept; a summary at
                      the end, one failed file does not stop the rest
  --no-clobber        refuse to replace an existing output (replacing is
                      allowed otherwise, and said)
  --progress, --no-progress   the progress bar on stderr (default: on a
                      terminal, for files of 10 s or more)
  --timing            report the processing time on stderr
  -h, --help          this text
  -v, --version       the version
  --                  ends the options (for file names beginning with -)

Files: no output may be an input (also through links). Each output is
written into a new file beside it, checked write by write and synced to the
disk, then renamed over the name at the very end: a failed or interrupted
render (a full disk, Ctrl-C) leaves an existing file as it was, and nothing
is written anywhere else (no temporary folder is used). Memory stays small
for any length of file.

Exit status: 0 done; 1 a render failed (an unreadable, cut or damaged
input, a full disk, the plug-in failing); 2 a wrong command line or path,
found before any file is read (for a whole batch at once); 130 interrupted,
with a message that says whether the output was replaced.

Examples:
  vantrel-render --tempo 128 --rate 1/4 in.wav out.wav
  vantrel-render --mono --seed 7 voice.flac voice-fx.wav
  vantrel-render --dll build/win64/plugins/vst2/vantrel-stereo.dll --seed 7 in.wav out.wav
  vantrel-render --mix 40 --out-dir rendered/ takes/*.wav
)";

}  // namespace

const char* renderUsage() {
    static const std::string text =
        std::string(kUsageHead) + kUsageIntro + kUsagePlugin + kUsagePlaying + kUsageOutput + kUsageRest;
    return text.c_str();
}

ParseResult parseRenderOptions(const std::vector<std::string>& args) {
    ParseResult result;
    RenderOptions& o = result.options;
    EffectSettings& e = o.effect;
    std::vector<std::string>& positional = o.files;
    bool optionsEnded = false;

    auto fail = [&result](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (!optionsEnded && arg == "-h") arg = "--help";
        if (!optionsEnded && arg == "-v") arg = "--version";
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        const std::size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        if (takesValue(name)) {
            if (!hasValue) {
                if (i + 1 >= args.size()) return fail(name + " needs a value (see --help)");
                value = args[++i];
            }
        } else if (hasValue) {
            return fail(name + " takes no value");
        }

        if (name == "--dll") {
            if (value.empty()) return fail("--dll needs a path");
            o.dllPath = value;
        } else if (name == "--out-dir") {
            if (value.empty()) return fail("--out-dir needs a folder");
            o.outDir = value;
        } else if (name == "--coefficients") {
            if (value.empty()) return fail("--coefficients needs a path");
            o.coefficientsPath = value;
        } else if (name == "--rate") {
            const std::vector<std::string> labels = tableLabels();
            if (findRateLabel(labels, value) < 0)
                return fail("--rate " + (value.empty() ? std::string("\"\"") : value) + ": not a rate; the rates are " +
                            joinLabels(labels));
            e.rateLabel = value;
        } else if (name == "--tempo") {
            if (!inRange(value, kMinTempoBpm, kMaxTempoBpm, e.hostTempoBpm))
                return fail(rangeError(name, value, "a tempo", kMinTempoBpm, kMaxTempoBpm, "bpm"));
        } else if (name == "--param-tempo") {
            if (!inRange(value, kMinTempoBpm, kMaxTempoBpm, e.parameterTempoBpm))
                return fail(rangeError(name, value, "a tempo", kMinTempoBpm, kMaxTempoBpm, "bpm"));
            e.useParameterTempo = true;
        } else if (name == "--smoothing") {
            if (!inRange(value, 0.0, 100.0, e.smoothingPercent))
                return fail(rangeError(name, value, "a percentage of the cycle", 0.0, 100.0, "%"));
            e.setSmoothing = true;
        } else if (name == "--mix") {
            if (!inRange(value, 0.0, 100.0, o.mixPercent))
                return fail(rangeError(name, value, "a percentage of effect", 0.0, 100.0, "%"));
        } else if (name == "--seed") {
            if (!parseSeed(value, e.seed))
                return fail(name + " " + value + ": expected a whole number from 0 to 18446744073709551615");
            e.setSeed = true;
        } else if (name == "--block") {
            if (!parseInteger(value, 1, kMaxBlockSize, e.blockSize))
                return fail(rangeError(name, value, "a whole number of frames", 1, kMaxBlockSize, ""));
        } else if (name == "--sample-rate" || name == "--channels") {
            return fail(name + " comes from the input file");
        } else if (name == "--mono") {
            o.mono = true;
        } else if (name == "--downmix") {
            o.downmix = true;
        } else if (name == "--lfe") {
            o.lfe = true;
        } else if (name == "--no-clobber") {
            o.noClobber = true;
        } else if (name == "--list-rates") {
            o.listRates = true;
        } else if (name == "--progress") {
            o.progress = RenderOptions::Progress::Always;
        } else if (name == "--no-progress") {
            o.progress = RenderOptions::Progress::Never;
        } else if (name == "--normalize") {
            o.normalize = true;
        } else if (name == "--timing") {
            o.timing = true;
        } else if (name == "--help") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--serve") {
            o.serve = true;
        } else {
            return fail("unknown option " + name + " (see --help)");
        }
    }

    result.ok = true;
    if (o.help || o.version) return result;
    if (o.mono && !o.dllPath.empty()) return fail("--mono picks the default plug-in's variant; --dll names one itself");
    if (o.serve) {
        if (o.dllPath.empty() || !positional.empty()) return fail("--serve takes --dll alone");
        return result;
    }
    if (o.listRates) {
        if (!positional.empty()) return fail("--list-rates takes no files");
        return result;
    }
    if (!o.outDir.empty()) {
        if (positional.empty()) return fail("--out-dir needs at least one input");
    } else if (positional.size() != 2) {
        return fail("expected an input and an output file, or --out-dir DIR and inputs (see --help)");
    }
    if (!o.coefficientsPath.empty() && (!o.outDir.empty() && positional.size() != 1))
        return fail("--coefficients takes one input");
    return result;
}

}  // namespace vantrel::render
