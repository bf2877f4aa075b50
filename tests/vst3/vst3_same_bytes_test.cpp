// The same output bytes as VST 2 for the same seed: the shipped VST 3
// module and the shipped VST 2 library of each kind, loaded side by side,
// seeded alike (the private seed interface; the vendor call), set to the
// same rate entry, tempo and smoothing, given no transport, must filter the
// same input to the same bits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "engine/sync_rate_table.h"
#include "plugins/vst2/vendor_calls.h"
#include "plugins/vst3/seed_interface.h"
#include "tests/support/cycle_scenarios.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"
#include "tools/common/plugin_library.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

constexpr uint64_t kSeed = 20261225;
constexpr int kFrames = 8192, kBlock = 512;
constexpr int kRateEntry = 18;  // "32": many cycles in the run
constexpr double kBpm = 132.0;
constexpr float kSmoothingValue = 0.4f;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

std::vector<std::vector<float>> input(int channels) {
    std::vector<std::vector<float>> in;
    for (int c = 0; c < channels; ++c) in.push_back(vantrel::testsupport::makeInput(c, kFrames));
    return in;
}

std::vector<std::vector<float>> throughVst2(const std::string& path, int channels) {
    vantrel::common::PluginLibrary library;
    EXPECT_TRUE(library.load(path)) << library.error();
    if (!library.entry()) return {};
    AEffect* e = library.entry()(host);
    EXPECT_NE(e, nullptr);
    if (!e) return {};
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    e->dispatcher(e, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
    e->setParameter(e, ::kRate, vantrel::rateValueForIndex(kRateEntry));
    e->setParameter(e, ::kTempo, vantrel::tempoValueFromBpm(kBpm));
    e->setParameter(e, ::kSmoothing, kSmoothingValue);
    uint64_t seed = kSeed;
    EXPECT_EQ(e->dispatcher(e, effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &seed, 0.0f), 1);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<std::vector<float>> in = input(channels);
    std::vector<std::vector<float>> out(static_cast<std::size_t>(channels), std::vector<float>(kFrames));
    for (int start = 0; start < kFrames; start += kBlock) {
        float* ins[2] = {};
        float* outs[2] = {};
        for (int c = 0; c < channels; ++c) {
            ins[c] = in[std::size_t(c)].data() + start;
            outs[c] = out[std::size_t(c)].data() + start;
        }
        e->processReplacing(e, ins, outs, kBlock);
    }
    e->dispatcher(e, effMainsChanged, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    return out;
}

std::vector<std::vector<float>> throughVst3(const Kind& kind) {
    Instance instance(kind.classId);
    EXPECT_TRUE(instance.ok()) << Module::shared().error();
    if (!instance.ok()) return {};
    auto* seedable = ask<vantrel::vst3fx::IVantrelSeed>(instance.component);
    EXPECT_NE(seedable, nullptr);
    if (!seedable) return {};
    seedable->setSeed(kSeed);
    seedable->release();
    instance.controller->setParamNormalized(kRateId, kRateEntry / 23.0);
    instance.controller->setParamNormalized(kTempoId, vantrel::tempoValueFromBpm(kBpm));
    instance.controller->setParamNormalized(kSmoothingId, kSmoothingValue);
    EXPECT_TRUE(instance.start(44100.0, kBlock));
    std::vector<std::vector<float>> in = input(kind.channels);
    std::vector<std::vector<float>> out(std::size_t(kind.channels), std::vector<float>(kFrames));
    for (int start = 0; start < kFrames; start += kBlock) {
        float* ins[2] = {};
        float* outs[2] = {};
        for (int c = 0; c < kind.channels; ++c) {
            ins[c] = in[std::size_t(c)].data() + start;
            outs[c] = out[std::size_t(c)].data() + start;
        }
        instance.process(ins, outs, kind.channels, kBlock, nullptr, nullptr, nullptr);
    }
    return out;
}

TEST(Vst3SameBytes, AsTheVst2LibraryForTheSameSeed) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        const char* variable = kind.channels == 2 ? "VANTREL_VST2_STEREO" : "VANTREL_VST2_MONO";
        const char* path = std::getenv(variable);
        ASSERT_NE(path, nullptr) << variable;
        const std::vector<std::vector<float>> vst2 = throughVst2(path, kind.channels);
        const std::vector<std::vector<float>> vst3 = throughVst3(kind);
        ASSERT_EQ(vst2.size(), std::size_t(kind.channels));
        ASSERT_EQ(vst3.size(), vst2.size());
        for (std::size_t c = 0; c < vst2.size(); ++c) {
            EXPECT_EQ(std::memcmp(vst2[c].data(), vst3[c].data(), sizeof(float) * kFrames), 0) << "channel " << c;
        }
        EXPECT_NE(vst3[0], input(kind.channels)[0]) << "the effect filtered";
    }
}

}  // namespace
