// An engine driven directly through its public interface, a block at a
// time, with a fixed seed and a host transport the test can move. The
// channel count is the variant's.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/sync_rate_table.h"
#include "engine/engine.h"
#include "tests/support/host_values.h"
#include "tests/support/variant_under_test.h"

constexpr uint64_t kTestSeed = 1234;
// The host's tempo at construction, as the VST 2 adaptor reports 120 bpm.
constexpr float kHostBeatsPerSecond = 2.0f;

// A rate value that selects the table entry with this label.
inline float rateValueFor(const char* label) {
    for (int i = 0; i < kNumSyncRates; ++i) {
        if (std::string(vantrel::kSyncRates[i].label) == label) return vantrel::rateValueForIndex(i);
    }
    ADD_FAILURE() << "no rate " << label;
    return 0.0f;
}

// A fresh engine as the adaptor builds it for a host that sends its tempo.
inline std::unique_ptr<vantrel::Engine> makeEngine(float sampleRate = 44100.0f) {
    auto engine = std::make_unique<vantrel::Engine>(kTestChannels);
    engine->startTempo(true, kHostBeatsPerSecond);
    engine->seed(kTestSeed);
    engine->setSampleRate(sampleRate);
    return engine;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx = makeEngine();
        in.assign(2, std::vector<float>(kMaxBlock, 0.0f));
        out.assign(2, std::vector<float>(kMaxBlock, 0.0f));
    }
    // A new engine in place of the current one: a cycle starts at the next sample.
    void restart() { fx = makeEngine(); }

    // The record that a host sending time information gives for engine's next
    // block: none when the tempo does not follow the host.
    const vantrel::Transport* transportFor(const vantrel::Engine& engine) const {
        return engine.followsHostTempo() && sendTransport ? &transport : nullptr;
    }
    const vantrel::Transport* hostTransport() const { return transportFor(*fx); }
    void process(vantrel::Engine& engine, float** ins, float** outs, int frames, bool replacing = true) {
        engine.process(transportFor(engine), ins, outs, frames, replacing);
    }
    // Runs one block; inputs come from `source`, called per channel and sample.
    template <typename Source>
    void run(int frames, Source source, bool replacing = true) {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i) in[c][i] = source(c, i);
        float* ins[2] = {in[0].data(), in[1].data()};
        float* outs[2] = {out[0].data(), out[1].data()};
        process(*fx, ins, outs, frames, replacing);
    }
    void runSilence(int frames) {
        for (int done = 0; done < frames; done += kMaxBlock)
            run(std::min(kMaxBlock, frames - done), [](int, int) { return 0.0f; });
    }
    std::vector<float> coefficients() const {
        std::vector<float> c;
        for (int k = kA0; k <= kB2; ++k) c.push_back(fx->parameter(k));
        return c;
    }
    std::vector<float> targets() const {
        return {fx->targetCoefficients(), fx->targetCoefficients() + kNumCoefficients};
    }
    std::vector<float> previous() const {
        return {fx->previousCoefficients(), fx->previousCoefficients() + kNumCoefficients};
    }

    static constexpr int kMaxBlock = 4096;
    vantrel::Transport transport = vantrel::testsupport::playingTransport();
    bool sendTransport = true;
    std::unique_ptr<vantrel::Engine> fx;
    std::vector<std::vector<float>> in, out;
};
