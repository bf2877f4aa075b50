// The seed vendor call through the shipped DLL: two plug-ins seeded alike
// give the same output bytes, differently seeded ones do not, and every other
// vendor call answers 0 as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugins/vst2/vendor_calls.h"
#include "tests/windows/plugin_kind.h"

using vantrel::testhost::TestHost;
using vantrel::wintest::answerAsTimeInfoHost;
using vantrel::wintest::loadAndOpen;
using vantrel::wintest::pluginKind;

namespace {

constexpr int kFrames = 30000;  // more than one cycle at 120 bpm

// The output bytes of a fresh plug-in over a sine, seeded first when seed is given.
std::vector<unsigned char> render(const uint64_t* seed, VstIntPtr* answer = nullptr) {
    TestHost host;
    answerAsTimeInfoHost(host);
    if (!loadAndOpen(host)) return {};
    if (seed) {
        uint64_t value = *seed;
        const VstIntPtr result = host.dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &value);
        if (answer) *answer = result;
    }
    host.setSampleRate(44100.0f);
    host.mainsChanged(true);
    const int channels = pluginKind().channels;
    vantrel::testhost::AudioBuffers buffers(channels, kFrames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < kFrames; ++i) buffers.in[c][i] = 0.25f * std::sin(0.01f * float(i + c));
    host.processReplacing(buffers.inputs(), buffers.outputs(), kFrames);
    std::vector<unsigned char> bytes(sizeof(float) * kFrames * channels);
    for (int c = 0; c < channels; ++c)
        std::memcpy(bytes.data() + sizeof(float) * kFrames * c, buffers.out[c].data(), sizeof(float) * kFrames);
    return bytes;
}

TEST(DllVendorCall, SameSeedSameOutputBytes) {
    const uint64_t seed = 0x5eed5eedULL, other = 42;
    VstIntPtr answer = 0;
    const std::vector<unsigned char> first = render(&seed, &answer);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(render(&seed), first);
    EXPECT_NE(render(&other), first);
}

TEST(DllVendorCall, OtherVendorCallsAnswerZero) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    uint64_t seed = 5;
    EXPECT_EQ(host.dispatch(effVendorSpecific, fourCharCode('V', 's', 'e', 'e'), 0, &seed), 0);
    EXPECT_EQ(host.dispatch(effVendorSpecific, 0, 0, &seed), 0);
    EXPECT_EQ(host.dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, nullptr), 0);
    EXPECT_EQ(seed, 5u);
}

}  // namespace
