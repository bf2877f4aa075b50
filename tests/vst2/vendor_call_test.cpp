// The vendor call that seeds the generator (plugins/vst2/vendor_calls.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "plugin_fixture.h"
#include "plugins/vst2/vendor_calls.h"

namespace {

// The output of a fresh plug-in, seeded when seed is given, over a sine.
std::vector<float> render(const uint64_t* seed, VstIntPtr* answer = nullptr) {
    PluginUnderTest plugin;
    plugin.create();
    EXPECT_NE(plugin.effect, nullptr);
    if (!plugin.effect) return {};
    if (seed) {
        uint64_t value = *seed;
        const VstIntPtr result = plugin.dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &value);
        if (answer) *answer = result;
    }
    constexpr int kFrames = 30000;  // more than one cycle
    std::vector<float> in(kFrames), out0(kFrames), out1(kFrames);
    for (int i = 0; i < kFrames; ++i) in[i] = 0.25f * std::sin(0.01f * float(i));
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {out0.data(), out1.data()};
    plugin.effect->processReplacing(plugin.effect, ins, outs, kFrames);
    return out0;
}

TEST(VendorCall, SameSeedSameOutput) {
    const uint64_t seed = 0x1234abcdULL, other = 77;
    VstIntPtr answer = 0;
    const std::vector<float> a = render(&seed, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(render(&seed), a);
    EXPECT_NE(render(&other), a);
}

TEST(VendorCall, OtherCallsAnswerAsBefore) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    uint64_t seed = 5;
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, fourCharCode('V', 's', 'e', 'e'), 0, &seed), 0);
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, 0, 0, &seed), 0);
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, nullptr), 0) << "no seed given";
    EXPECT_EQ(seed, 5u);
}

}  // namespace
