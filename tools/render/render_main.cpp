// vantrel-render: a small VST 2 host that runs a raw audio file through an
// effect DLL block by block, the way a sequencer plays a track, and writes
// the result. The wrapper script vantrel-render.sh converts real audio files
// to and from the raw float format with sox.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "platform/vst2/vst2_abi.h"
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

typedef AEffect*(VSTCALLBACK* PluginEntry)(audioMasterCallback);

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

// Finds the rate value whose display is `label` by asking the effect for the
// label of every table entry; leaves the rate at that value.
bool setRateByLabel(AEffect* effect, const std::string& label, std::string& error) {
    std::vector<std::string> labels;
    for (int k = 0; k < kNumSyncRates; ++k) {
        effect->setParameter(effect, kRate, rateValueForIndex(k));
        labels.push_back(parameterDisplay(effect, kRate));
    }
    const int found = findRateLabel(labels, label);
    if (found < 0) {
        error = "unknown rate \"" + label + "\"; the rates are " + joinLabels(labels);
        return false;
    }
    effect->setParameter(effect, kRate, rateValueForIndex(found));
    return true;
}

int64_t fileBytes(FILE* file) {
    if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
    const int64_t size = _ftelli64(file);
    if (_fseeki64(file, 0, SEEK_SET) != 0) return -1;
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
    int64_t position = 0;
    for (;;) {
        if (_fseeki64(file, position * static_cast<int64_t>(sizeof(float)), SEEK_SET) != 0) return false;
        const std::size_t count = std::fread(chunk.data(), sizeof(float), chunk.size(), file);
        if (count == 0) return std::ferror(file) == 0;
        for (std::size_t i = 0; i < count; ++i) chunk[i] *= gain;
        if (_fseeki64(file, position * static_cast<int64_t>(sizeof(float)), SEEK_SET) != 0) return false;
        if (std::fwrite(chunk.data(), sizeof(float), count, file) != count) return false;
        position += static_cast<int64_t>(count);
    }
}

struct Library {
    HMODULE module = nullptr;
    ~Library() {
        if (module != nullptr) FreeLibrary(module);
    }
};

struct File {
    FILE* file = nullptr;
    ~File() {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const ParseResult parsed = parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        std::fprintf(stderr, "vantrel-render: %s\n%s", parsed.error.c_str(), renderUsage());
        return 2;
    }
    const RenderOptions& options = parsed.options;
    if (options.help) {
        std::fputs(renderUsage(), stdout);
        return 0;
    }

    File input;
    input.file = std::fopen(options.inputPath.c_str(), "rb");
    if (input.file == nullptr) return fail("cannot open " + options.inputPath);
    const int64_t bytes = fileBytes(input.file);
    const int64_t frameBytes = static_cast<int64_t>(sizeof(float)) * options.inputChannels;
    if (bytes < 0) return fail("cannot read the size of " + options.inputPath);
    if (bytes % frameBytes != 0) return fail(options.inputPath + " does not hold whole frames");
    const int64_t totalFrames = bytes / frameBytes;

    HostTimeline timeline(options.sampleRate, options.hostTempoBpm);
    gTimeline = &timeline;

    Library library;
    library.module = LoadLibraryA(options.dllPath.c_str());
    if (library.module == nullptr)
        return fail("cannot load " + options.dllPath + " (error " + std::to_string(GetLastError()) + ")");
    const auto entry = reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(GetProcAddress(library.module, "main")));
    if (entry == nullptr) return fail(options.dllPath + " exports no \"main\"");

    AEffect* effect = entry(hostCallback);
    if (effect == nullptr || effect->magic != kEffectMagic) return fail(options.dllPath + " gave no effect");
    const int32_t channelsIn = effect->numInputs;
    const int32_t channelsOut = effect->numOutputs;
    if (channelsIn < 1 || channelsOut < 1 || channelsIn > kMaxInputChannels || channelsOut > kMaxInputChannels ||
        effect->numParams < kNumParams) {
        dispatch(effect, effClose);
        return fail(options.dllPath + " is not an effect this host can drive");
    }

    dispatch(effect, effOpen);
    dispatch(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(options.sampleRate));
    dispatch(effect, effSetBlockSize, 0, options.blockSize);

    if (options.setSmoothing) effect->setParameter(effect, kSmoothing, static_cast<float>(options.smoothingPercent / 100.0));
    if (options.useParameterTempo) {
        float value = vantrel::tempoValueFromBpm(options.parameterTempoBpm);
        // A value of exactly 0 would mean "follow the host"; the smallest
        // positive value stands for the same 39 bpm.
        if (value == 0.0f) value = std::nextafter(0.0f, 1.0f);
        effect->setParameter(effect, kTempo, value);
    }
    if (!options.rateLabel.empty()) {
        std::string error;
        if (!setRateByLabel(effect, options.rateLabel, error)) {
            dispatch(effect, effClose);
            return fail(error);
        }
    }

    File output;
    output.file = std::fopen(options.outputPath.c_str(), options.normalize ? "w+b" : "wb");
    if (output.file == nullptr) {
        dispatch(effect, effClose);
        return fail("cannot create " + options.outputPath);
    }
    File coefficients;
    if (!options.coefficientsPath.empty()) {
        coefficients.file = std::fopen(options.coefficientsPath.c_str(), "w");
        if (coefficients.file == nullptr) {
            dispatch(effect, effClose);
            return fail("cannot create " + options.coefficientsPath);
        }
        std::fputs("# frame seconds a0 a1 a2 b1 b2 (values after the block that ends at frame)\n", coefficients.file);
        writeCoefficients(coefficients.file, effect, 0, options.sampleRate);
    }

    const int32_t block = options.blockSize;
    std::vector<float> fileIn(static_cast<std::size_t>(block) * options.inputChannels);
    std::vector<float> fileOut(static_cast<std::size_t>(block) * channelsOut);
    std::vector<std::vector<float>> in(channelsIn, std::vector<float>(block)), out(channelsOut, std::vector<float>(block));
    std::vector<float*> inPtr, outPtr;
    for (auto& channel : in) inPtr.push_back(channel.data());
    for (auto& channel : out) outPtr.push_back(channel.data());
    const bool replacing = (effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing != nullptr;

    const bool showProgress =
        options.progress == RenderOptions::Progress::Always ||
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
            const std::string line = progress.update(done);
            if (!line.empty()) std::fputs(line.c_str(), stderr);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (showProgress) std::fputc('\n', stderr);

    dispatch(effect, effStopProcess);
    dispatch(effect, effMainsChanged, 0, 0);
    dispatch(effect, effClose);
    gTimeline = nullptr;

    if (writeFailed) return fail("cannot write " + options.outputPath);
    if (done < totalFrames) return fail("cannot read " + options.inputPath);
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
