// Speed of the effect's audio path against a bare biquad.
//
// Runs processReplacing of the plug-in (built natively through vantrelMain,
// as a host would get it from the DLL's main) on 512-frame blocks at
// 44100 Hz with default parameters, and the reference filter of
// reference_loop.cpp on the same blocks; then prints the time per frame of
// each and their ratio. One executable per build variant (stereo, mono).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_host.h"
#include "bench/reference_loop.h"
#include "plugins/vst2/entry.h"
#include "platform/vst2/vst2_abi.h"

namespace {

using vantrel::bench::Blocks;
using vantrel::bench::kBlockFrames;
using vantrel::bench::kSampleRate;

constexpr int kRepetitions = 7;
constexpr double kMinSeconds = 0.3;
const char* const kEffectName = "effect/processReplacing";
const char* const kReferenceName = "reference/biquad";

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstIntPtr value = 0, float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, 0, value, nullptr, opt);
}

// The channel count of this build's effect, asked once.
int32_t effectChannels() {
    static const int32_t channels = [] {
        AEffect* effect = vantrelMain(vantrel::bench::steadyHostCallback);
        if (effect == nullptr) return 0;
        const int32_t n = effect->numOutputs;
        dispatch(effect, effClose);
        return n;
    }();
    return channels;
}

void BM_Effect(benchmark::State& state) {
    AEffect* effect = vantrelMain(vantrel::bench::steadyHostCallback);
    if (effect == nullptr) {
        state.SkipWithError("the plug-in could not be built");
        return;
    }
    dispatch(effect, effOpen);
    dispatch(effect, effSetSampleRate, 0, kSampleRate);
    dispatch(effect, effSetBlockSize, kBlockFrames);
    dispatch(effect, effMainsChanged, 1);
    Blocks blocks(effect->numInputs);
    for (auto _ : state) {
        effect->processReplacing(effect, blocks.inPtr.data(), blocks.outPtr.data(), kBlockFrames);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
    dispatch(effect, effMainsChanged, 0);
    dispatch(effect, effClose);
}

void BM_Reference(benchmark::State& state) {
    const int32_t channels = effectChannels();
    Blocks blocks(channels);
    vantrel::bench::ReferenceFilter filter;
    for (auto _ : state) {
        vantrel::bench::processReference(filter, blocks.inPtr.data(), blocks.outPtr.data(), channels, kBlockFrames);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
}

// The usual console output, plus the median time of each benchmark.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            // The multiplier is the unit's count per second.
            const double nanoseconds =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanosecondsPerFrame[name] = nanoseconds / static_cast<double>(kBlockFrames);
        }
    }
    std::map<std::string, double> nanosecondsPerFrame;
};

}  // namespace

BENCHMARK(BM_Effect)->Name(kEffectName)->Repetitions(kRepetitions)->MinTime(kMinSeconds)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Reference)
    ->Name(kReferenceName)
    ->Repetitions(kRepetitions)
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int32_t channels = effectChannels();
    if (channels == 0) {
        std::fprintf(stderr, "the plug-in could not be built\n");
        return 1;
    }
    SummaryReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto effect = reporter.nanosecondsPerFrame.find(kEffectName);
    const auto reference = reporter.nanosecondsPerFrame.find(kReferenceName);
    if (effect == reporter.nanosecondsPerFrame.end() || reference == reporter.nanosecondsPerFrame.end()) return 0;
    std::printf("\n%s effect, %d-frame blocks at %.0f Hz, default parameters (median of %d runs)\n",
                channels == 2 ? "stereo" : "mono", kBlockFrames, static_cast<double>(kSampleRate), kRepetitions);
    std::printf("  effect processReplacing  %8.3f ns per frame\n", effect->second);
    std::printf("  reference biquad         %8.3f ns per frame\n", reference->second);
    std::printf("  ratio effect/reference   %8.3f (target at most 1.10)\n", effect->second / reference->second);
    return 0;
}
