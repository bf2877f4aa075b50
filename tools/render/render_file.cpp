#include "tools/render/render_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/render/channel_map.h"
#include "tools/render/interrupt.h"
#include "tools/render/level.h"
#include "tools/render/progress_bar.h"

namespace vantrel::render {

namespace {

// Files at least this long (in seconds) show a progress bar by default.
constexpr double kProgressMinSeconds = 10.0;
// Frames read and handed to the effect at once (whole blocks): small enough
// to keep memory small, large enough that few calls cross to Wine.
constexpr int32_t kChunkFrames = 4096;
// The coefficients log goes to its file in pieces of about this size.
constexpr std::size_t kLogFlushBytes = 1 << 16;

struct Planar {
    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;
    void resize(int32_t count, int32_t frames) {
        channels.assign(static_cast<std::size_t>(count), std::vector<float>(static_cast<std::size_t>(frames)));
        pointers.clear();
        for (auto& channel : channels) pointers.push_back(channel.data());
    }
};

// Nine significant digits give every float back exactly.
void logLine(std::string& log, int64_t frame, double sampleRate, const float* coefficients) {
    char line[160];
    int length = std::snprintf(line, sizeof line, "%lld %.6f", static_cast<long long>(frame),
                               static_cast<double>(frame) / sampleRate);
    for (int k = 0; k < kLoggedCoefficients; ++k)
        length += std::snprintf(line + length, sizeof line - length, " %.9g", static_cast<double>(coefficients[k]));
    log.append(line, static_cast<std::size_t>(length));
    log.push_back('\n');
}

}  // namespace

void say(const std::string& message) { std::fprintf(stderr, "vantrel-render: %s\n", message.c_str()); }

Outcome renderFile(Effect& effect, const std::string& pluginName, const RenderOptions& options, const RenderJob& job) {
    // Said once, wherever the interrupt is noticed.
    bool told = false;
    auto notChanged = [&job, &told]() {
        if (!told) say("interrupted; " + job.output + " was not changed");
        told = true;
        return Outcome::Interrupted;
    };
    // A failure that an interrupt caused (a wait on the Wine helper cut
    // short) is the interrupt.
    auto failed = [&notChanged](const std::string& message) {
        if (interrupted()) return notChanged();
        say(message);
        return Outcome::Failed;
    };
    std::string error;
    std::unique_ptr<AudioReader> reader = openAudioReader(job.input, error);
    if (reader == nullptr) return failed(error);
    const AudioInfo info = reader->info();
    if (info.sampleRate < kMinSampleRate || info.sampleRate > kMaxSampleRate)
        return failed(job.input + ": its sample rate of " + std::to_string(static_cast<long long>(info.sampleRate)) +
                      " Hz is outside 1000 to 1536000 Hz");
    if (info.channels < 1 || info.channels > kMaxInputChannels)
        return failed(job.input + ": " + std::to_string(info.channels) + " channels; at most " +
                      std::to_string(kMaxInputChannels) + " are read");

    EffectSettings settings = options.effect;
    settings.sampleRate = info.sampleRate;
    float initial[kLoggedCoefficients] = {};
    if (!effect.start(settings, initial, error)) return failed(error);
    const int32_t channelsIn = effect.inputs();
    const int32_t channelsOut = effect.outputs();

    // Never lose channels without being asked: more file channels than the
    // effect has inputs are mixed down only with --downmix.
    const Downmix plan = planDownmix(info.channels, channelsIn, options.lfe);
    if (info.channels > channelsIn) {
        if (!options.downmix) {
            effect.stop();
            return failed(job.input + " has " + std::to_string(info.channels) + " channels and " + pluginName +
                          " takes " + std::to_string(channelsIn) + "; --downmix mixes them down to " +
                          std::to_string(channelsIn));
        }
        say(job.input + ": " + describeDownmix(plan) + " of " + pluginName);
    } else if (info.channels < channelsIn) {
        say(job.input + ": " + std::to_string(info.channels) + " channel" + (info.channels == 1 ? "" : "s") + " feed" +
            (info.channels == 1 ? "s" : "") + " the " + std::to_string(channelsIn) + " inputs of " + pluginName);
    }

    const int32_t block = settings.blockSize;
    const int32_t chunk = block * std::max(1, kChunkFrames / block);
    std::vector<float> fileIn(static_cast<std::size_t>(chunk) * info.channels);
    std::vector<float> fileOut(static_cast<std::size_t>(chunk) * channelsOut);
    std::vector<float> coefficients(static_cast<std::size_t>(chunk / block + 1) * kLoggedCoefficients);
    Planar in, out;
    in.resize(channelsIn, chunk);
    out.resize(channelsOut, chunk);
    const float wet = static_cast<float>(options.mixPercent / 100.0);
    const bool showProgress = options.progress == RenderOptions::Progress::Always ||
                              (options.progress == RenderOptions::Progress::Automatic && info.frames >= 0 &&
                               static_cast<double>(info.frames) >= kProgressMinSeconds * info.sampleRate);

    // One pass over the input: through the effect, mixed, scaled by `gain`,
    // metered and, with a writer, written.
    auto play = [&](AudioReader& source, AudioWriter* writer, OutputFile* log, float gain, PeakMeter& meter,
                    double& seconds) {
        std::string logText;
        if (log != nullptr) {
            logText = "# frame seconds a0 a1 a2 b1 b2 (values after the block that ends at frame)\n";
            logLine(logText, 0, info.sampleRate, initial);
        }
        ProgressBar progress(info.frames);
        const auto started = std::chrono::steady_clock::now();
        int64_t done = 0;
        for (;;) {
            if (interrupted()) return Outcome::Interrupted;
            const int64_t got = source.read(fileIn.data(), chunk);
            if (got < 0) return failed(job.input + ": " + source.error());
            if (got == 0) break;
            const int32_t frames = static_cast<int32_t>(got);
            downmix(fileIn.data(), plan, frames, in.pointers.data());
            if (!effect.process(in.pointers.data(), out.pointers.data(), frames, coefficients.data(), error))
                return failed(error);
            mixWithInput(out.pointers.data(), channelsOut, in.pointers.data(), channelsIn, frames, wet);
            interleave(out.pointers.data(), channelsOut, frames, fileOut.data());
            const int64_t samples = static_cast<int64_t>(frames) * channelsOut;
            if (gain != 1.0f)
                for (int64_t i = 0; i < samples; ++i) fileOut[static_cast<std::size_t>(i)] *= gain;
            meter.add(fileOut.data(), samples);
            if (writer != nullptr && !writer->write(fileOut.data(), frames)) return failed(writer->error());
            if (log != nullptr) {
                for (int32_t b = 0; b * block < frames; ++b)
                    logLine(logText, done + std::min(frames, (b + 1) * block), info.sampleRate,
                            &coefficients[static_cast<std::size_t>(b) * kLoggedCoefficients]);
                if (logText.size() >= kLogFlushBytes) {
                    if (!log->write(logText.data(), static_cast<int64_t>(logText.size()))) return failed(log->error());
                    logText.clear();
                }
            }
            done += frames;
            if (done == frames) interruptAtTestStep("first-block");
            if (showProgress) {
                const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                const std::string line = progress.update(done, now);
                // One write per line: a character at a time is slow on Wine's console.
                if (!line.empty()) std::fwrite(line.data(), 1, line.size(), stderr);
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (showProgress) std::fputc('\n', stderr);
        if (log != nullptr && !log->write(logText.data(), static_cast<int64_t>(logText.size())))
            return failed(log->error());
        return Outcome::Done;
    };

    // --normalize: a first pass measures the peak, a second with a fresh
    // instance (the same seed, so the same render) writes it scaled.
    float gain = 1.0f;
    double seconds = 0.0;
    if (options.normalize) {
        PeakMeter measured;
        const Outcome first = play(*reader, nullptr, nullptr, 1.0f, measured, seconds);
        effect.stop();
        if (first == Outcome::Interrupted) return notChanged();
        if (first != Outcome::Done) return first;
        gain = normalizationGain(measured.peak(), measured.finite(), kNormalizedPeak);
        if (!measured.finite()) say("the output is not finite; it is left unscaled");
        reader = openAudioReader(job.input, error);
        if (reader == nullptr) return failed(error);
        if (!effect.start(settings, initial, error)) return failed(error);
    }

    OutputFile output;
    if (!output.create(job.output, error)) return failed(error);
    OutputFile log;
    if (!job.coefficients.empty() && !log.create(job.coefficients, error)) return failed(error);
    std::unique_ptr<AudioWriter> writer =
        openAudioWriter(output, job.format, AudioInfo{info.sampleRate, channelsOut, info.frames}, error);
    if (writer == nullptr) return failed(error);
    PeakMeter meter;
    const Outcome played = play(*reader, writer.get(), job.coefficients.empty() ? nullptr : &log, gain, meter, seconds);
    effect.stop();
    if (played == Outcome::Interrupted) return notChanged();
    if (played != Outcome::Done) return played;
    if (!writer->finish()) return failed(writer->error());
    if (!output.finish()) return failed(output.error());
    if (!job.coefficients.empty() && !log.finish()) return failed(log.error());

    interruptAtTestStep("before-rename");
    if (interrupted()) return notChanged();
    bool replaced = false;
    if (!job.coefficients.empty()) {
        if (!log.install(replaced)) return failed(log.error());
        if (replaced) say("replacing the existing " + job.coefficients);
    }
    if (!output.install(replaced)) return failed(output.error());
    if (replaced) say("replacing the existing " + job.output);
    interruptAtTestStep("after-rename");

    if (options.timing) {
        const double audioSeconds = static_cast<double>(meter.samples()) / channelsOut / info.sampleRate;
        std::fprintf(stderr, "processed %lld frames (%.3f s of audio) in %.6f s: real-time factor %.6f\n",
                     static_cast<long long>(meter.samples() / channelsOut), audioSeconds, seconds,
                     audioSeconds > 0.0 ? seconds / audioSeconds : 0.0);
    }
    if (!job.format.keepsOvers && meter.peak() > 1.0f) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", 20.0 * std::log10(static_cast<double>(meter.peak())));
        say(job.output + ": the render peaks " + text +
            " dB above full scale and is clipped in this format; --normalize scales it to -1 dB, a .wav output "
            "keeps it (32-bit float)");
    }
    if (interrupted()) {
        say(std::string("interrupted; ") + job.output + " was already replaced by the finished render");
        return Outcome::Interrupted;
    }
    return Outcome::Done;
}

}  // namespace vantrel::render
