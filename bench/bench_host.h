// What both benchmarks of the effect give it: a host playing at a steady
// 120 bpm and per-channel 512-frame blocks of noise at 44100 Hz.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vst2/vst2_abi.h"
#include "tools/render/host_callback.h"
#include "tools/render/host_timeline.h"

namespace vantrel::bench {

constexpr int32_t kBlockFrames = 512;
constexpr float kSampleRate = 44100.0f;
constexpr double kTempoBpm = 120.0;

// The host's timeline is taken past the first record (the one that reports a
// transport change) without moving on in time, so the effect gets the same
// record at every block.
inline const render::HostTimeline& steadyTimeline() {
    static const render::HostTimeline timeline = [] {
        render::HostTimeline t(kSampleRate, kTempoBpm);
        t.advance(0);
        return t;
    }();
    return timeline;
}

inline VstIntPtr VSTCALLBACK steadyHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    static VstTimeInfo record{};
    return render::answerAsTimelineHost(opcode, ptr, &steadyTimeline(), record);
}

// Per-channel blocks of noise in and room for the results.
struct Blocks {
    explicit Blocks(int32_t channels) : in(channels, std::vector<float>(kBlockFrames)), out(in) {
        uint32_t state = 12345;
        for (auto& channel : in)
            for (float& sample : channel) {
                state = state * 1664525u + 1013904223u;
                sample = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f);
            }
        for (auto& channel : in) inPtr.push_back(channel.data());
        for (auto& channel : out) outPtr.push_back(channel.data());
    }
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inPtr, outPtr;
};

}  // namespace vantrel::bench
