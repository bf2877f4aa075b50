// The seed vendor call (plugins/vst2/vendor_calls.h), written once for every
// harness (tests/support/plugin_session.h): two plug-ins seeded alike give
// the same output bytes, differently seeded ones do not, and every other
// vendor call answers 0 as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "plugins/vst2/vendor_calls.h"
#include "tests/support/plugin_session.h"

namespace {

using namespace vantrel::testsupport;

constexpr int kFrames = 30000;  // more than one cycle at 120 bpm

// The output bytes of a fresh plug-in over a sine, seeded first when seed is
// given, under a host that sends its tempo (120 bpm).
std::vector<unsigned char> render(const uint64_t* seed, VstIntPtr* answer = nullptr) {
    std::unique_ptr<PluginSession> session = openSession();
    if (!session) return {};
    if (seed) {
        uint64_t value = *seed;
        const VstIntPtr result = session->dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &value);
        if (answer) *answer = result;
    }
    session->dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    session->dispatch(effMainsChanged, 0, 1);
    const int channels = session->channels();
    Block block(channels, kFrames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < kFrames; ++i) block.in[c][i] = 0.25f * std::sin(0.01f * float(i + c));
    session->effect()->processReplacing(session->effect(), block.inputs.data(), block.outputs.data(), kFrames);
    std::vector<unsigned char> bytes(sizeof(float) * kFrames * channels);
    for (int c = 0; c < channels; ++c)
        std::memcpy(bytes.data() + sizeof(float) * kFrames * c, block.out[c].data(), sizeof(float) * kFrames);
    return bytes;
}

TEST(VendorCall, SameSeedSameOutputBytes) {
    for (const uint64_t seed : {uint64_t(0x5eed5eedULL), uint64_t(0x1234abcdULL)}) {
        const uint64_t other = seed == 0x5eed5eedULL ? 42 : 77;
        VstIntPtr answer = 0;
        const std::vector<unsigned char> first = render(&seed, &answer);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(render(&seed), first) << seed;
        EXPECT_NE(render(&other), first) << seed;
    }
}

TEST(VendorCall, OtherVendorCallsAnswerZero) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    uint64_t seed = 5;
    EXPECT_EQ(session->dispatch(effVendorSpecific, fourCharCode('V', 's', 'e', 'e'), 0, &seed), 0);
    EXPECT_EQ(session->dispatch(effVendorSpecific, 0, 0, &seed), 0);
    EXPECT_EQ(session->dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, nullptr), 0) << "no seed given";
    EXPECT_EQ(seed, 5u);
}

}  // namespace
