#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cmath>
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

// Options that take a value, as "--name value" or "--name=value".
bool takesValue(const std::string& name) {
    static const char* const kValued[] = {"--dll",       "--tempo", "--param-tempo", "--rate",        "--smoothing",
                                          "--block",     "--coefficients", "--sample-rate", "--channels"};
    for (const char* valued : kValued)
        if (name == valued) return true;
    return false;
}

}  // namespace

const char* renderUsage() {
    return "usage: vantrel-render --dll PLUGIN.dll [options] INPUT.f32 OUTPUT.f32\n"
           "Runs raw interleaved 32-bit float audio through a VST 2 effect, block by block.\n"
           "  --dll PATH            the effect to load (required)\n"
           "  --sample-rate HZ      sample rate of the input (44100)\n"
           "  --channels N          channels of the input (2)\n"
           "  --tempo BPM           tempo the host reports (120)\n"
           "  --param-tempo BPM     set the effect's tempo parameter instead of following the host\n"
           "  --rate LABEL          cycles per beat by label, e.g. 1/4, 1, infinity\n"
           "  --smoothing PERCENT   glide length in percent of a cycle\n"
           "  --block N             frames per audio call (512)\n"
           "  --coefficients FILE   write the five coefficients after every block as text\n"
           "  --progress, --no-progress   force the progress bar on stderr on or off\n"
           "  --normalize           scale the output so that it peaks at -1 dB below full scale\n"
           "  --timing              report the processing time on stderr\n";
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

        double number = 0.0;
        if (name == "--dll") {
            if (value.empty()) return fail("--dll needs a path");
            o.dllPath = value;
        } else if (name == "--coefficients") {
            if (value.empty()) return fail("--coefficients needs a path");
            o.coefficientsPath = value;
        } else if (name == "--rate") {
            if (value.empty()) return fail("--rate needs a label");
            o.rateLabel = value;
        } else if (name == "--tempo") {
            if (!parseNumber(value, number) || number <= 0.0) return fail("--tempo needs a tempo above 0 bpm");
            o.hostTempoBpm = number;
        } else if (name == "--param-tempo") {
            if (!parseNumber(value, number) || number <= 0.0) return fail("--param-tempo needs a tempo above 0 bpm");
            o.useParameterTempo = true;
            o.parameterTempoBpm = number;
        } else if (name == "--smoothing") {
            if (!parseNumber(value, number) || number < 0.0) return fail("--smoothing needs a percentage of 0 or more");
            o.setSmoothing = true;
            o.smoothingPercent = number;
        } else if (name == "--sample-rate") {
            if (!parseNumber(value, number) || number <= 0.0) return fail("--sample-rate needs a rate above 0");
            o.sampleRate = number;
        } else if (name == "--block") {
            if (!parseInteger(value, 1, kMaxBlockSize, o.blockSize))
                return fail("--block needs a whole number from 1 to " + std::to_string(kMaxBlockSize));
        } else if (name == "--channels") {
            if (!parseInteger(value, 1, kMaxInputChannels, o.inputChannels))
                return fail("--channels needs a whole number from 1 to " + std::to_string(kMaxInputChannels));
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
    if (positional.size() != 2) return fail("expected an input and an output file");
    o.inputPath = positional[0];
    o.outputPath = positional[1];
    result.ok = true;
    return result;
}

}  // namespace vantrel::render
