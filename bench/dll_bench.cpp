// Speed of the shipped DLLs' audio path, for the width this program is built
// for (run it under Wine):
//
//   vantrel-dll-bench <stereo.dll> <mono.dll> [runs]
//
// Loads each DLL as a host would, runs processReplacing on 512-frame blocks
// of noise at 44100 Hz with default parameters, and the bare biquad of
// reference_loop.cpp (built by the same compiler, with the same options)
// on the same blocks, one and two channels. The four loops take turns, run
// after run, so that a slow stretch of a noisy machine hits them alike; the
// figures are the medians. Prints stereo ns per frame, mono ns per sample,
// their ratio and each against the reference; measures, never judges.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_host.h"
#include "bench/reference_loop.h"
#include "platform/vst2/vst2_abi.h"

namespace {

using vantrel::bench::Blocks;
using vantrel::bench::kBlockFrames;
using vantrel::bench::kSampleRate;

constexpr int kDefaultRuns = 15;
constexpr double kSecondsPerRun = 0.1;

// A DLL's effect, opened and resumed as a host does before audio.
class LoadedEffect {
public:
    explicit LoadedEffect(const std::string& path) : module(LoadLibraryA(path.c_str())) {
        if (module == nullptr) return;
        using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);
        const auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "main")));
        if (entry == nullptr) return;
        effect = entry(vantrel::bench::steadyHostCallback);
        if (effect == nullptr) return;
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, kSampleRate);
        dispatch(effSetBlockSize, kBlockFrames);
        dispatch(effMainsChanged, 1);
    }
    ~LoadedEffect() {
        if (effect != nullptr) {
            dispatch(effMainsChanged, 0);
            dispatch(effClose);
        }
        if (module != nullptr) FreeLibrary(module);
    }
    LoadedEffect(const LoadedEffect&) = delete;
    LoadedEffect& operator=(const LoadedEffect&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstIntPtr value = 0, float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, 0, value, nullptr, opt);
    }

    HMODULE module;
    AEffect* effect = nullptr;
};

double secondsNow() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// One timed loop: a block of work, how many blocks a run takes, and the
// nanoseconds per frame of each run.
struct Loop {
    explicit Loop(std::function<void()> work) : block(std::move(work)) {}

    std::function<void()> block;
    long blocksPerRun = 0;
    std::vector<double> nanosecondsPerFrame;

    void calibrate() {
        const double start = secondsNow();
        long blocks = 0;
        do {
            block();
            ++blocks;
        } while (secondsNow() - start < kSecondsPerRun);
        blocksPerRun = blocks;
    }
    void run() {
        const double start = secondsNow();
        for (long b = 0; b < blocksPerRun; ++b) block();
        const double seconds = secondsNow() - start;
        nanosecondsPerFrame.push_back(seconds * 1e9 / (static_cast<double>(blocksPerRun) * kBlockFrames));
    }
    double median() const {
        std::vector<double> sorted = nanosecondsPerFrame;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    }
    double spread() const {
        const auto [low, high] = std::minmax_element(nanosecondsPerFrame.begin(), nanosecondsPerFrame.end());
        return *high - *low;
    }
};

Loop effectLoop(LoadedEffect& loaded, Blocks& blocks) {
    AEffect* effect = loaded.effect;
    return Loop([effect, &blocks] {
        effect->processReplacing(effect, blocks.inPtr.data(), blocks.outPtr.data(), kBlockFrames);
    });
}

Loop referenceLoop(vantrel::bench::ReferenceFilter& filter, Blocks& blocks, int32_t channels) {
    return Loop([&filter, &blocks, channels] {
        vantrel::bench::processReference(filter, blocks.inPtr.data(), blocks.outPtr.data(), channels, kBlockFrames);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vantrel-dll-bench <stereo.dll> <mono.dll> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRuns;
    LoadedEffect stereo(argv[1]);
    LoadedEffect mono(argv[2]);
    for (const LoadedEffect* loaded : {&stereo, &mono}) {
        if (loaded->effect == nullptr) {
            std::fprintf(stderr, "vantrel-dll-bench: %s gave no effect\n", loaded == &stereo ? argv[1] : argv[2]);
            return 1;
        }
    }

    Blocks stereoBlocks(2), monoBlocks(1), stereoReferenceBlocks(2), monoReferenceBlocks(1);
    vantrel::bench::ReferenceFilter stereoFilter, monoFilter;
    Loop loops[] = {effectLoop(stereo, stereoBlocks), effectLoop(mono, monoBlocks),
                    referenceLoop(stereoFilter, stereoReferenceBlocks, 2),
                    referenceLoop(monoFilter, monoReferenceBlocks, 1)};
    for (Loop& loop : loops) loop.calibrate();
    for (int r = 0; r < runs; ++r)
        for (Loop& loop : loops) loop.run();

    const double stereoNs = loops[0].median(), monoNs = loops[1].median();
    const double stereoReferenceNs = loops[2].median(), monoReferenceNs = loops[3].median();
    std::printf("%d-bit DLLs, %d-frame blocks at %.0f Hz, default parameters (median of %d runs)\n",
                static_cast<int>(sizeof(void*) * 8), kBlockFrames, static_cast<double>(kSampleRate), runs);
    std::printf("  stereo effect            %8.3f ns per frame   (runs spread %.3f)\n", stereoNs, loops[0].spread());
    std::printf("  mono effect              %8.3f ns per sample  (runs spread %.3f)\n", monoNs, loops[1].spread());
    std::printf("  ratio stereo/mono        %8.3f (target at most 1.10)\n", stereoNs / monoNs);
    std::printf("  stereo reference biquad  %8.3f ns per frame\n", stereoReferenceNs);
    std::printf("  mono reference biquad    %8.3f ns per sample\n", monoReferenceNs);
    std::printf("  stereo effect/reference  %8.3f\n", stereoNs / stereoReferenceNs);
    std::printf("  mono effect/reference    %8.3f (target at most 1.05)\n", monoNs / monoReferenceNs);
    return 0;
}
