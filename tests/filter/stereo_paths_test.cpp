// The packed stereo filter against the scalar one: the same effect, seeded
// alike, plays the same random session once through each; every output
// sample and every coefficient written back must be the same to the bit.
// Built natively and by both MinGW compilers (run under Wine), so that each
// compiler's code of both paths is compared.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugins/vst2/vantrel_effect.h"
#include "engine/stereo_biquad_sse2.h"
#include "plugins/vst2/vendor_calls.h"
#include "tests/support/random_session.h"
#include "tests/support/scripted_host.h"

using vantrel::testsupport::kRandomSessionMaxFrames;
using vantrel::testsupport::playRandomSession;

namespace {

constexpr int kBlocksPerSession = 400;
constexpr float kSampleRate = 44100.0f;

// The scripted host as it starts (VST 2.4, sends its time at 120 bpm), its
// time record moved by the random session from an empty one.
struct SessionHost : vantrel::testsupport::ScriptedHost {
    SessionHost() {
        recordCalls = false;
        timeInfo = VstTimeInfo{};
    }
};

// The effect with its engine's stereo loop chosen.
class PathEffect : public VantrelEffect {
public:
    PathEffect(audioMasterCallback host, vantrel::FilterPath path) : VantrelEffect(host) {
        mutableEngine().setFilterPath(path);
    }
};

std::vector<float> play(uint64_t seed, bool packed) {
    SessionHost host;
    VantrelEffect* fx = new PathEffect(&SessionHost::callback,
                                       packed ? vantrel::FilterPath::kPackedStereo : vantrel::FilterPath::kScalar);
    AEffect* effect = fx->getAeffect();
    EXPECT_EQ(effect->dispatcher(effect, effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &seed, 0.0f), 1);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, kSampleRate);
    effect->dispatcher(effect, effSetBlockSize, 0, kRandomSessionMaxFrames, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> played = playRandomSession(effect, host.timeInfo, seed, kBlocksPerSession);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);  // deletes fx
    return played;
}

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class StereoPaths : public ::testing::TestWithParam<uint64_t> {};

TEST_P(StereoPaths, PackedGivesTheScalarBytes) {
    const std::vector<float> packed = play(GetParam(), true);
    const std::vector<float> scalar = play(GetParam(), false);
    ASSERT_EQ(packed.size(), scalar.size());
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        ASSERT_EQ(bitsOf(packed[i]), bitsOf(scalar[i]))
            << "sample " << i << " of " << packed.size() << ": packed " << packed[i] << ", scalar " << scalar[i];
        nonZero += packed[i] != 0.0f;
    }
    EXPECT_GT(nonZero, packed.size() / 4) << "the session should mostly make sound";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StereoPaths,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 0x5EEDu, 0xFFFFFFFFFFFFFFFFu));

#if defined(__x86_64__) || defined(__i386__)
TEST(StereoPaths, X86BuildsHaveThePackedFilter) { EXPECT_TRUE(VANTREL_PACKED_STEREO); }
#endif

}  // namespace
