// Audio through process: cycles on the beat grid from the block's context
// (the expectations shared with the other formats), parameter points applied
// at their sample, the coefficients' motion in the output changes, flushes
// of 0 samples, and the seed that our tools set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "engine/sync_rate_table.h"
#include "plugins/vst3/seed_interface.h"
#include "tests/support/cycle_scenarios.h"
#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::CycleScenario;
using vantrel::testsupport::TimeRecord;

double rateNormalized(float rateValue) { return vantrel::rateIndex(rateValue) / 23.0; }

Coefficients readCoefficients(Instance& instance) {
    double v[5];
    for (int k = 0; k < 5; ++k) v[k] = instance.controller->getParamNormalized(kCoefficientIds[k]);
    return {float(v[0]), float(v[1]), float(v[2]), float(v[3]), float(v[4])};
}

float coefficient(const Coefficients& c, int k) {
    const float values[] = {c.a0, c.a1, c.a2, c.b1, c.b2};
    return values[k];
}

// The output changes hold one point, at the block's last sample, for exactly
// the coefficients that moved, with the value they now have.
void expectMotionReported(const ParameterChanges& out, const Coefficients& before, const Coefficients& now, int frames,
                          int start) {
    for (int k = 0; k < 5; ++k) {
        const ValueQueue* queue = out.find(kCoefficientIds[k]);
        const bool moved = !vantrel::testsupport::sameBits(coefficient(before, k), coefficient(now, k));
        ASSERT_EQ(queue != nullptr, moved) << "coefficient " << k << ", block at " << start;
        if (!moved) continue;
        ASSERT_EQ(queue->points.size(), 1u);
        EXPECT_EQ(queue->points[0].offset, frames - 1);
        ASSERT_EQ(float(queue->points[0].value), coefficient(now, k)) << "coefficient " << k << ", block at " << start;
    }
    ASSERT_LE(out.queues.size(), 5u) << "only the coefficients are reported";
}

class Vst3Cycles : public ::testing::TestWithParam<CycleScenario> {};

TEST_P(Vst3Cycles, CoefficientsMoveAtPredictedCycleStartsAndOutputMatchesReference) {
    const CycleScenario& s = GetParam();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        const int channels = kind.channels;
        Instance instance(kind.classId);
        ASSERT_TRUE(instance.ok()) << Module::shared().error();
        ASSERT_TRUE(instance.start(s.sampleRate, s.blockSize));
        instance.setValue(kRateId, rateNormalized(s.rate));
        instance.setValue(kTempoId, s.tempo);
        instance.setValue(kSmoothingId, s.smoothing);

        std::vector<std::vector<float>> in, out;
        for (int c = 0; c < channels; ++c) {
            in.push_back(vantrel::testsupport::makeInput(c, s.frames));
            out.emplace_back(s.frames, 1.0e6f);
        }
        std::vector<Coefficients> readings;
        std::vector<int> blockEnds;
        Coefficients before = readCoefficients(instance);
        for (int start = 0; start < s.frames; start += s.blockSize) {
            const int frames = std::min(s.blockSize, s.frames - start);
            const vantrel::testsupport::BlockPosition position = vantrel::testsupport::blockPosition(s, start);
            ProcessContext context = playingContext(s.sampleRate, s.hostBpm, position.quarters, position.barStart);
            context.projectTimeSamples = start;
            if (s.record == TimeRecord::kNoTempo) context.state &= ~ProcessContext::kTempoValid;
            float* inputs[2] = {};
            float* outputs[2] = {};
            for (int c = 0; c < channels; ++c) {
                inputs[c] = in[c].data() + start;
                outputs[c] = out[c].data() + start;
            }
            ParameterChanges changes;
            ASSERT_EQ(instance.process(inputs, outputs, channels, frames, nullptr, &changes,
                                       s.record == TimeRecord::kNone ? nullptr : &context),
                      kResultOk);
            const Coefficients now = readCoefficients(instance);
            expectMotionReported(changes, before, now, frames, start);
            if (HasFatalFailure()) return;
            readings.push_back(now);
            blockEnds.push_back(start + frames - 1);
            before = now;
        }

        std::vector<Coefficients> perFrame;
        vantrel::testsupport::checkCycleStarts(s, readings, blockEnds, perFrame);
        if (HasFatalFailure()) return;
        vantrel::testsupport::expectOutputMatchesReference(in, out, perFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Vst3Cycles, ::testing::ValuesIn(vantrel::testsupport::cycleScenarios()),
                         [](const ::testing::TestParamInfo<CycleScenario>& info) {
                             return std::string(info.param.name);
                         });

// Runs 1024 frames of one channel, seeded, at 44100 Hz without a context, at
// rate "64" and 120 bpm, with the given changes at their frames, cut into
// blocks at `cuts`; the output.
struct Change {
    ParamID id;
    int32_t offset;
    double value;
};
std::vector<float> render(const std::vector<Change>& changes, const std::vector<int>& cuts, uint64_t seed = 7) {
    constexpr int kFrames = 1024;
    Instance instance(kKinds[1].classId);
    EXPECT_TRUE(instance.ok());
    // An instance seeds its generator from the clock: the same seed for runs
    // that are compared.
    auto* seedable = ask<vantrel::vst3fx::IVantrelSeed>(instance.component);
    EXPECT_NE(seedable, nullptr);
    if (seedable) {
        EXPECT_EQ(seedable->setSeed(seed), kResultOk);
        seedable->release();
    }
    instance.start(44100.0, kFrames);
    instance.setValue(kRateId, 20.0 / 23.0);  // "64": a cycle every 344 samples
    instance.setValue(kTempoId, vantrel::tempoValueFromBpm(120.0));
    instance.setValue(kSmoothingId, 0.5);
    std::vector<float> in = vantrel::testsupport::makeInput(0, kFrames), out(kFrames, 0.0f);
    std::vector<int> edges = cuts;
    edges.insert(edges.begin(), 0);
    edges.push_back(kFrames);
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        const int start = edges[b], frames = edges[b + 1] - start;
        ParameterChanges list;
        for (const Change& c : changes) {
            if (c.offset >= start && c.offset < start + frames) list.add(c.id, c.offset - start, c.value);
        }
        float* ins[1] = {in.data() + start};
        float* outs[1] = {out.data() + start};
        EXPECT_EQ(instance.process(ins, outs, 1, frames, &list, nullptr, nullptr), kResultOk);
    }
    return out;
}

TEST(Vst3Process, ParameterPointsTakeEffectAtTheirSample) {
    // Points in one block, out of id order and two on one queue, against
    // the same values given at the start of blocks cut at their samples.
    const std::vector<Change> points = {{kTempoId, 300, vantrel::tempoValueFromBpm(200.0)},
                                        {kSmoothingId, 100, 0.0},
                                        {kRateId, 700, 22.0 / 23.0},
                                        {kSmoothingId, 500, 1.0}};
    const std::vector<float> inOneBlock = render(points, {});
    const std::vector<float> cutAtPoints = render(points, {100, 300, 500, 700});
    const std::vector<float> without = render({}, {});
    for (std::size_t i = 0; i < inOneBlock.size(); ++i) {
        ASSERT_TRUE(vantrel::testsupport::sameBits(inOneBlock[i], cutAtPoints[i])) << "frame " << i;
    }
    EXPECT_NE(inOneBlock, without) << "the points change the output";
}

TEST(Vst3Process, TheSeedDecidesTheOutput) {
    EXPECT_TRUE(sameUid(vantrel::vst3fx::IVantrelSeed::kIid.bytes, kSeedIid)) << "our tools' id never changes";
    const std::vector<float> a = render({}, {}, 42);
    const std::vector<float> b = render({}, {512}, 42);
    const std::vector<float> other = render({}, {}, 43);
    EXPECT_EQ(a, b) << "the same seed, the same output";
    EXPECT_NE(a, other);
}

TEST(Vst3Process, FlushOfZeroSamplesAppliesValuesAndRunsNoAudio) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        Instance instance(kind.classId);
        ASSERT_TRUE(instance.start(48000.0, 256));
        ParameterChanges in, out;
        in.add(kSmoothingId, 0, 0.75);
        in.add(kCoefficientIds[0], 0, 0.125);  // read-only: dropped
        EXPECT_EQ(instance.process(nullptr, nullptr, 0, 0, &in, &out, nullptr), kResultOk);
        EXPECT_NEAR(instance.controller->getParamNormalized(kSmoothingId), 0.75, 1e-7);
        EXPECT_EQ(instance.controller->getParamNormalized(kCoefficientIds[0]), 0.5);
        EXPECT_TRUE(out.queues.empty()) << "no audio, no motion";
        // A flush with buses of no channels and no change lists at all.
        EXPECT_EQ(instance.process(nullptr, nullptr, kind.channels, 0, nullptr, nullptr, nullptr), kResultOk);
    }
}

TEST(Vst3Process, BuffersItCannotFilterGiveSilence) {
    Instance instance(kKinds[0].classId);
    ASSERT_TRUE(instance.start(44100.0, 64));
    std::vector<float> a(64, 3.0f), b(64, 3.0f);
    float* outs[2] = {a.data(), b.data()};
    float* ins[1] = {a.data()};
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = 1;  // one channel in for a stereo plug-in
    inBus.channelBuffers32 = ins;
    outBus.numChannels = 2;
    outBus.channelBuffers32 = outs;
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = 64;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    EXPECT_EQ(instance.processor->process(data), kResultOk);
    EXPECT_EQ(a, std::vector<float>(64, 0.0f));
    EXPECT_EQ(b, std::vector<float>(64, 0.0f));
    data.numSamples = -1;
    EXPECT_NE(instance.processor->process(data), kResultOk);
}

TEST(Vst3Process, OutputListWithoutRoomLosesOnlyTheReport) {
    Instance instance(kKinds[1].classId);
    ASSERT_TRUE(instance.start(44100.0, 4096));
    instance.setValue(kRateId, 1.0);  // "infinity": a cycle every few samples
    std::vector<float> in(4096, 0.25f), out(4096, 0.0f);
    float* ins[1] = {in.data()};
    float* outs[1] = {out.data()};
    ParameterChanges full(0);
    EXPECT_EQ(instance.process(ins, outs, 1, 4096, nullptr, &full, nullptr), kResultOk);
    EXPECT_TRUE(full.queues.empty());
    EXPECT_NE(instance.controller->getParamNormalized(kCoefficientIds[0]), 0.5) << "the coefficients moved";
}

}  // namespace
