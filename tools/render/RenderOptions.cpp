#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    static const char* const kValued[] = {
        "--dll",   "--dll-name",     "--input-name",  "--tempo",    "--param-tempo", "--rate", "--smoothing",
        "--block", "--coefficients", "--sample-rate", "--channels", "--mix",         "--seed"};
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

}  // namespace

const char* renderUsage() {
    return "usage: vantrel-render --dll PLUGIN [options] INPUT.f32 OUTPUT.f32\n"
           "       vantrel-render --dll PLUGIN --list-rates\n"
           "Runs raw interleaved 32-bit float audio through a VST 2 effect, block by block.\n"
           "  --dll PATH            the effect to load (required)\n"
           "  --dll-name, --input-name TEXT   how messages name the effect and the input\n"
           "  --sample-rate HZ      sample rate of the input, 1000 to 1536000 (44100)\n"
           "  --channels N          channels of the input, 1 to 64 (2)\n"
           "  --downmix             mix an input with more channels than the effect down to its count\n"
           "  --tempo BPM           tempo the host reports, 39 to 480 (120)\n"
           "  --param-tempo BPM     set the effect's tempo parameter instead of following the host, 39 to 480\n"
           "  --rate LABEL          cycles per beat by label, e.g. 1/4, 1, infinity (the effect's default)\n"
           "  --smoothing PERCENT   glide length in percent of a cycle, 0 to 100 (the effect's default)\n"
           "  --mix PERCENT         share of the effect in the output, the rest is the input, 0 to 100 (100)\n"
           "  --seed N              seed of the effect's random targets, 0 to 18446744073709551615 (the effect's own)\n"
           "  --block N             frames per audio call, 1 to 1048576 (512)\n"
           "  --coefficients FILE   write the five coefficients after every block as text\n"
           "  --progress, --no-progress   force the progress bar on stderr on or off\n"
           "  --normalize           scale the output so that it peaks at -1 dB below full scale\n"
           "  --timing              report the processing time on stderr\n"
           "  --list-rates          print the effect's rates (label and cycles per beat) and stop\n";
}

ParseResult parseRenderOptions(const std::vector<std::string>& args) {
    ParseResult result;
    RenderOptions& o = result.options;
    std::vector<std::string> positional;
    bool optionsEnded = false;

    auto fail = [&result](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
                if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
                value = args[++i];
            }
        } else if (hasValue) {
            return fail("option " + name + " takes no value");
        }

        if (name == "--dll") {
            if (value.empty()) return fail("--dll needs a path");
            o.dllPath = value;
        } else if (name == "--dll-name") {
            o.dllName = value;
        } else if (name == "--input-name") {
            o.inputName = value;
        } else if (name == "--coefficients") {
            if (value.empty()) return fail("--coefficients needs a path");
            o.coefficientsPath = value;
        } else if (name == "--rate") {
            if (value.empty()) return fail("--rate needs a label (--list-rates prints them)");
            o.rateLabel = value;
        } else if (name == "--tempo") {
            if (!inRange(value, kMinTempoBpm, kMaxTempoBpm, o.hostTempoBpm))
                return fail(rangeError(name, value, "a tempo", kMinTempoBpm, kMaxTempoBpm, "bpm"));
        } else if (name == "--param-tempo") {
            if (!inRange(value, kMinTempoBpm, kMaxTempoBpm, o.parameterTempoBpm))
                return fail(rangeError(name, value, "a tempo", kMinTempoBpm, kMaxTempoBpm, "bpm"));
            o.useParameterTempo = true;
        } else if (name == "--smoothing") {
            if (!inRange(value, 0.0, 100.0, o.smoothingPercent))
                return fail(rangeError(name, value, "a percentage of the cycle", 0.0, 100.0, "%"));
            o.setSmoothing = true;
        } else if (name == "--mix") {
            if (!inRange(value, 0.0, 100.0, o.mixPercent))
                return fail(rangeError(name, value, "a percentage of effect", 0.0, 100.0, "%"));
        } else if (name == "--seed") {
            if (!parseSeed(value, o.seed))
                return fail(name + " " + value + ": expected a whole number from 0 to 18446744073709551615");
            o.setSeed = true;
        } else if (name == "--sample-rate") {
            if (!inRange(value, kMinSampleRate, kMaxSampleRate, o.sampleRate))
                return fail(rangeError(name, value, "a sample rate", kMinSampleRate, kMaxSampleRate, "Hz"));
        } else if (name == "--block") {
            if (!parseInteger(value, 1, kMaxBlockSize, o.blockSize))
                return fail(rangeError(name, value, "a whole number of frames", 1, kMaxBlockSize, ""));
        } else if (name == "--channels") {
            if (!parseInteger(value, 1, kMaxInputChannels, o.inputChannels))
                return fail(rangeError(name, value, "a whole number of channels", 1, kMaxInputChannels, ""));
        } else if (name == "--downmix") {
            o.downmix = true;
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
        } else {
            return fail("unknown option " + name);
        }
    }

    if (o.help) {
        result.ok = true;
        return result;
    }
    if (o.dllPath.empty()) return fail("--dll is required");
    if (o.listRates) {
        result.ok = positional.empty();
        if (!result.ok) result.error = "--list-rates takes no files";
        return result;
    }
    if (positional.size() != 2) return fail("expected an input and an output file");
    o.inputPath = positional[0];
    o.outputPath = positional[1];
    result.ok = true;
    return result;
}

}  // namespace vantrel::render
