// The shipped shared object, loaded with dlopen as a Linux host loads it
// (VANTREL_SO holds its path, VANTREL_SO_KIND "stereo" or "mono"): the entry
// names, the identity a host reads from the record, a processed block, and
// closing and unloading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "tests/support/scripted_host.h"
#include "tests/support/variant_identity.h"
#include "tools/common/plugin_library.h"

namespace {

using vantrel::common::PluginLibrary;
using vantrel::testsupport::VariantIdentity;

constexpr float kSampleRate = 48000.0f;
constexpr VstInt32 kBlockFrames = 512;
constexpr float kInputLevel = 0.01f;

// A host that says it speaks VST 2.4 and answers nothing else.
struct MinimalHost : vantrel::testsupport::ScriptedHost {
    MinimalHost() {
        clearCanDo();
        tempoAt = 0;
        timeAnswer = nullptr;
    }
};

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class SoSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        kind = &vantrel::testsupport::variantIdentity(env("VANTREL_SO_KIND"));
        ASSERT_TRUE(module.load(env("VANTREL_SO"))) << module.error();
    }

    AEffect* open() {
        AEffect* effect = host.create(module.entry());
        if (effect) effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        return effect;
    }

    const VariantIdentity* kind = nullptr;
    MinimalHost host;
    PluginLibrary module;
};

TEST_F(SoSmokeTest, BothEntryNamesBuildThePlugin) {
    for (const char* name : {"VSTPluginMain", "main"}) {
        SCOPED_TRACE(name);
        auto entry = module.entryNamed(name);
        ASSERT_NE(entry, nullptr);
        AEffect* effect = host.create(entry);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->magic, kEffectMagic);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
}

TEST_F(SoSmokeTest, NoHostCallbackBuildsNothing) { EXPECT_EQ(module.entry()(nullptr), nullptr); }

TEST_F(SoSmokeTest, RecordShowsTheIdentity) {
    AEffect* effect = open();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, kind->uniqueID);
    EXPECT_EQ(effect->numInputs, kind->channels);
    EXPECT_EQ(effect->numOutputs, kind->channels);
    EXPECT_EQ(effect->numParams, kNumParams);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

TEST_F(SoSmokeTest, ProcessesABlockOfFiniteFilteredAudio) {
    AEffect* effect = open();
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, kSampleRate);
    effect->dispatcher(effect, effSetBlockSize, 0, kBlockFrames, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    std::vector<std::vector<float>> in(kind->channels, std::vector<float>(kBlockFrames, kInputLevel));
    std::vector<std::vector<float>> out(kind->channels, std::vector<float>(kBlockFrames, NAN));
    std::vector<float*> inputs, outputs;
    for (int c = 0; c < kind->channels; ++c) {
        inputs.push_back(in[c].data());
        outputs.push_back(out[c].data());
    }
    effect->processReplacing(effect, inputs.data(), outputs.data(), kBlockFrames);

    for (int c = 0; c < kind->channels; ++c) {
        for (float y : out[c]) ASSERT_TRUE(std::isfinite(y)) << "channel " << c;
        EXPECT_NE(out[c].back(), 0.0f) << "channel " << c << ": a constant input gives a settled non-zero output";
        EXPECT_EQ(out[c], out[0]) << "every channel follows the same coefficients";
    }
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

}  // namespace
