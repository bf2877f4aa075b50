// vantrel-render: a small VST 2 host that runs a raw audio file through an
// effect library block by block, the way a sequencer plays a track, and
// writes the result. The wrapper script vantrel-render.sh converts real audio
// files to and from the raw float format with sox. The same source builds
// for Windows (run under Wine on the DLLs) and natively (Linux libraries).
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"
#include "platform/vst2/vst2_abi.h"
#include "plugins/vst2/vendor_calls.h"
#include "tools/common/PluginLibrary.h"
#include "tools/render/ChannelMap.h"
#include "tools/render/HostCallback.h"
#include "tools/render/HostTimeline.h"
#include "tools/render/Level.h"
#include "tools/render/ProgressBar.h"
#include "tools/render/RateValue.h"
#include "tools/render/RenderOptions.h"

using namespace vantrel::render;

namespace {

// Files at least this long (in seconds) show a progress bar by default.
constexpr double kProgressMinSeconds = 10.0;
constexpr std::size_t kDisplayBytes = 256;

// The callback cannot carry a context of its own while main runs, so the
// one transport of this program lives here.
HostTimeline* gTimeline = nullptr;
VstTimeInfo gTimeRecord{};

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    return answerAsTimelineHost(opcode, ptr, gTimeline, gTimeRecord);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "vantrel-render: %s\n", message.c_str());
    return 1;
}

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string parameterDisplay(AEffect* effect, VstInt32 index) {
    char text[kDisplayBytes] = {};
    dispatch(effect, effGetParamDisplay, index, 0, text);
    text[kDisplayBytes - 1] = '\0';
    return text;
}

// The label the effect shows for every rate table entry, in table order;
// leaves the rate parameter at the last entry.
std::vector<std::string> rateLabels(AEffect* effect) {
    std::vector<std::string> labels;
    for (int k = 0; k < kNumSyncRates; ++k) {
        effect->setParameter(effect, kRate, rateValueForIndex(k));
        labels.push_back(parameterDisplay(effect, kRate));
    }
    return labels;
}

// Finds the rate value whose display is `label`; leaves the rate at that value.
bool setRateByLabel(AEffect* effect, const std::string& label, std::string& error) {
    const std::vector<std::string> labels = rateLabels(effect);
    const int found = findRateLabel(labels, label);
    if (found < 0) {
        error = "--rate " + label + ": not a rate; the rates are " + joinLabels(labels);
        return false;
    }
    effect->setParameter(effect, kRate, rateValueForIndex(found));
    return true;
}

int listRates(AEffect* effect) {
    const std::vector<std::string> labels = rateLabels(effect);
    std::printf("%-10s %s\n", "rate", "cycles per beat");
    for (int k = 0; k < kNumSyncRates; ++k)
        std::printf("%-10s %.9g\n", labels[k].c_str(),
                    static_cast<double>(vantrel::rateFactorFor(rateValueForIndex(k))));
    return 0;
}

bool seekTo(FILE* file, int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

int64_t position(FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return static_cast<int64_t>(ftello(file));
#endif
}

int64_t fileBytes(FILE* file) {
    if (!seekTo(file, 0, SEEK_END)) return -1;
    const int64_t size = position(file);
    if (!seekTo(file, 0, SEEK_SET)) return -1;
    return size;
}

// Nine significant digits give every float back exactly.
void writeCoefficients(FILE* log, AEffect* effect, int64_t frame, double sampleRate) {
    std::fprintf(log, "%lld %.6f", static_cast<long long>(frame), static_cast<double>(frame) / sampleRate);
    for (VstInt32 index = kA0; index <= kB2; ++index)
        std::fprintf(log, " %.9g", static_cast<double>(effect->getParameter(effect, index)));
    std::fputc('\n', log);
}

// Multiplies every sample of the raw float file by `gain`, in place.
bool scaleFile(FILE* file, float gain) {
    std::vector<float> chunk(1 << 16);
    int64_t at = 0;
    for (;;) {
        if (!seekTo(file, at * static_cast<int64_t>(sizeof(float)), SEEK_SET)) return false;
        const std::size_t count = std::fread(chunk.data(), sizeof(float), chunk.size(), file);
        if (count == 0) return std::ferror(file) == 0;
        for (std::size_t i = 0; i < count; ++i) chunk[i] *= gain;
        if (!seekTo(file, at * static_cast<int64_t>(sizeof(float)), SEEK_SET)) return false;
        if (std::fwrite(chunk.data(), sizeof(float), count, file) != count) return false;
        at += static_cast<int64_t>(count);
    }
}

struct File {
    FILE* file = nullptr;
    ~File() {
        if (file != nullptr) std::fclose(file);
    }
};

// Closes the effect when the render ends, whichever way.
struct OpenEffect {
    AEffect* effect = nullptr;
    ~OpenEffect() {
        if (effect != nullptr) dispatch(effect, effClose);
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end in \n alone, as the wrapper and its callers expect.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const ParseResult parsed = parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        fail(parsed.error);
        return 2;
    }
    const RenderOptions& options = parsed.options;
    if (options.help) {
        std::fputs(renderUsage(), stdout);
        return 0;
    }
    const std::string dllName = options.dllName.empty() ? options.dllPath : options.dllName;
    const std::string inputName = options.inputName.empty() ? options.inputPath : options.inputName;

    HostTimeline timeline(options.sampleRate, options.hostTempoBpm);
    gTimeline = &timeline;

    vantrel::common::PluginLibrary library;
    if (!library.load(options.dllPath, dllName)) return fail(library.error());
    OpenEffect open;
    AEffect* effect = library.entry()(hostCallback);
    if (effect == nullptr || effect->magic != kEffectMagic) return fail(dllName + " gave no effect");
    open.effect = effect;
    const int32_t channelsIn = effect->numInputs;
    const int32_t channelsOut = effect->numOutputs;
    if (channelsIn < 1 || channelsOut < 1 || channelsIn > kMaxInputChannels || channelsOut > kMaxInputChannels ||
        effect->numParams < kNumParams)
        return fail(dllName + " is not an effect this host can drive");

    dispatch(effect, effOpen);
    if (options.listRates) return listRates(effect);

    File input;
    input.file = std::fopen(options.inputPath.c_str(), "rb");
    if (input.file == nullptr) return fail("cannot open " + inputName);
    const int64_t bytes = fileBytes(input.file);
    const int64_t frameBytes = static_cast<int64_t>(sizeof(float)) * options.inputChannels;
    if (bytes < 0) return fail("cannot read the size of " + inputName);
    if (bytes % frameBytes != 0) return fail(inputName + " does not hold whole frames");
    const int64_t totalFrames = bytes / frameBytes;

    // Never lose channels without being asked: more file channels than the
    // effect has inputs are mixed down only with --downmix.
    if (options.inputChannels > channelsIn) {
        if (!options.downmix)
            return fail(inputName + " has " + std::to_string(options.inputChannels) + " channels and " + dllName +
                        " takes " + std::to_string(channelsIn) + "; --downmix mixes them down to " +
                        std::to_string(channelsIn));
        std::fprintf(stderr, "vantrel-render: %s: %d channels mixed down to the %d of %s\n", inputName.c_str(),
                     options.inputChannels, channelsIn, dllName.c_str());
    } else if (options.inputChannels < channelsIn) {
        std::fprintf(stderr, "vantrel-render: %s: %d channel%s feed%s the %d inputs of %s\n", inputName.c_str(),
                     options.inputChannels, options.inputChannels == 1 ? "" : "s",
                     options.inputChannels == 1 ? "s" : "", channelsIn, dllName.c_str());
    }

    dispatch(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(options.sampleRate));
    dispatch(effect, effSetBlockSize, 0, options.blockSize);

    if (options.setSeed) {
        uint64_t seed = options.seed;
        if (dispatch(effect, effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &seed) != 1)
            return fail(dllName + " does not take a seed (--seed needs a Vantrel plug-in that knows it)");
    }
    if (options.setSmoothing)
        effect->setParameter(effect, kSmoothing, static_cast<float>(options.smoothingPercent / 100.0));
    if (options.useParameterTempo) {
        float value = vantrel::tempoValueFromBpm(options.parameterTempoBpm);
        // A value of exactly 0 would mean "follow the host"; the smallest
        // positive value stands for the same 39 bpm.
        if (value <= 0.0f) value = std::nextafter(0.0f, 1.0f);
        effect->setParameter(effect, kTempo, value);
    }
    if (!options.rateLabel.empty()) {
        std::string error;
        if (!setRateByLabel(effect, options.rateLabel, error)) return fail(error);
    }

    File output;
    output.file = std::fopen(options.outputPath.c_str(), options.normalize ? "w+b" : "wb");
    if (output.file == nullptr) return fail("cannot create " + options.outputPath);
    File coefficients;
    if (!options.coefficientsPath.empty()) {
        coefficients.file = std::fopen(options.coefficientsPath.c_str(), "w");
        if (coefficients.file == nullptr) return fail("cannot create " + options.coefficientsPath);
        std::fputs("# frame seconds a0 a1 a2 b1 b2 (values after the block that ends at frame)\n", coefficients.file);
        writeCoefficients(coefficients.file, effect, 0, options.sampleRate);
    }

    const int32_t block = options.blockSize;
    std::vector<float> fileIn(static_cast<std::size_t>(block) * options.inputChannels);
    std::vector<float> fileOut(static_cast<std::size_t>(block) * channelsOut);
    std::vector<std::vector<float>> in(channelsIn, std::vector<float>(block)),
        out(channelsOut, std::vector<float>(block));
    std::vector<float*> inPtr, outPtr;
    for (auto& channel : in) inPtr.push_back(channel.data());
    for (auto& channel : out) outPtr.push_back(channel.data());
    const bool replacing = (effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing != nullptr;
    const float wet = static_cast<float>(options.mixPercent / 100.0);

    const bool showProgress = options.progress == RenderOptions::Progress::Always ||
                              (options.progress == RenderOptions::Progress::Automatic &&
                               static_cast<double>(totalFrames) >= kProgressMinSeconds * options.sampleRate);
    ProgressBar progress(totalFrames);

    dispatch(effect, effMainsChanged, 0, 1);
    dispatch(effect, effStartProcess);

    PeakMeter meter;
    bool writeFailed = false;
    const auto started = std::chrono::steady_clock::now();
    int64_t done = 0;
    while (done < totalFrames) {
        const int32_t frames = static_cast<int32_t>(std::min<int64_t>(block, totalFrames - done));
        if (std::fread(fileIn.data(), frameBytes, static_cast<std::size_t>(frames), input.file) !=
            static_cast<std::size_t>(frames))
            break;
        deinterleave(fileIn.data(), options.inputChannels, frames, inPtr.data(), channelsIn);
        for (auto& channel : out) std::fill(channel.begin(), channel.end(), 0.0f);
        if (replacing)
            effect->processReplacing(effect, inPtr.data(), outPtr.data(), frames);
        else
            effect->process(effect, inPtr.data(), outPtr.data(), frames);
        mixWithInput(outPtr.data(), channelsOut, inPtr.data(), channelsIn, frames, wet);
        interleave(outPtr.data(), channelsOut, frames, fileOut.data());
        meter.add(fileOut.data(), static_cast<int64_t>(frames) * channelsOut);
        if (std::fwrite(fileOut.data(), sizeof(float) * channelsOut, static_cast<std::size_t>(frames), output.file) !=
            static_cast<std::size_t>(frames)) {
            writeFailed = true;
            break;
        }
        done += frames;
        timeline.advance(frames);
        if (coefficients.file != nullptr) writeCoefficients(coefficients.file, effect, done, options.sampleRate);
        if (showProgress) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const std::string line = progress.update(done, now);
            // One write per line: a character at a time is slow on Wine's console.
            if (!line.empty()) std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (showProgress) std::fputc('\n', stderr);

    dispatch(effect, effStopProcess);
    dispatch(effect, effMainsChanged, 0, 0);
    open.effect = nullptr;
    dispatch(effect, effClose);
    gTimeline = nullptr;

    if (writeFailed) return fail("cannot write " + options.outputPath);
    if (done < totalFrames) return fail("cannot read " + inputName);
    if (coefficients.file != nullptr && std::fflush(coefficients.file) != 0)
        return fail("cannot write " + options.coefficientsPath);
    if (std::fflush(output.file) != 0) return fail("cannot write " + options.outputPath);
    float gain = 1.0f;
    if (options.normalize) {
        gain = normalizationGain(meter.peak(), meter.finite(), kNormalizedPeak);
        if (!meter.finite()) std::fputs("vantrel-render: the output is not finite; it is left unscaled\n", stderr);
        if (gain != 1.0f && (!scaleFile(output.file, gain) || std::fflush(output.file) != 0))
            return fail("cannot write " + options.outputPath);
    }

    if (options.timing) {
        const double audioSeconds = static_cast<double>(totalFrames) / options.sampleRate;
        std::fprintf(stderr, "processed %lld frames (%.3f s of audio) in %.6f s: real-time factor %.6f\n",
                     static_cast<long long>(totalFrames), audioSeconds, seconds,
                     audioSeconds > 0.0 ? seconds / audioSeconds : 0.0);
    }
    // The wrapper reads the output's channel count and level from these lines.
    std::printf("output-channels %d\n", channelsOut);
    std::printf("output-peak %.9g\n", static_cast<double>(meter.peak() * gain));
    return 0;
}
