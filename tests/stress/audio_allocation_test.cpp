// The audio path allocates nothing: every allocation of the program is
// counted around the host's process and processReplacing calls, over block
// sizes, parameter settings and host behaviours that reach every branch of
// the cycle, glide, tempo and alignment code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sync_rate_table.h"
#include "tests/support/allocation_counter.h"
#include "stress_support.h"

namespace {

using stress::Buffers;

struct Setting {
    const char* name;
    float rate, tempo, smoothing;
    bool hostSendsTime;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const Setting kSettings[] = {
    {"defaults, host tempo", 0.333f, 0.0f, 0.03f, true},
    {"fastest rate", 1.0f, 0.0f, 0.03f, true},
    {"slowest rate, parameter tempo", 0.0f, 0.5f, 0.5f, true},
    {"no smoothing", 0.5f, 0.2f, 0.0f, true},
    {"smoothing beyond the cycle", 0.5f, 0.2f, 3.0f, true},
    {"negative smoothing", 0.5f, 0.2f, -1.0f, true},
    {"tempo of zero or less", 0.5f, -1.0f, 0.03f, true},
    {"huge tempo", 0.9f, 1e30f, 0.03f, true},
    {"NaN everywhere", kNaN, kNaN, kNaN, true},
    {"infinities", kInf, kInf, kInf, true},
    {"host without time information", 0.333f, 0.0f, 0.03f, false},
};

class AudioPath : public ::testing::TestWithParam<Setting> {};

TEST_P(AudioPath, AllocatesNothing) {
    const Setting& setting = GetParam();
    QuietHost host;
    host.sendsTime(setting.hostSendsTime);
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    host.dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.dispatch(effect, effMainsChanged, 0, 1);
    host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
    effect->setParameter(effect, kRate, setting.rate);
    effect->setParameter(effect, kTempo, setting.tempo);
    effect->setParameter(effect, kSmoothing, setting.smoothing);

    constexpr int kMaxFrames = 4096;
    Buffers buffers(kMaxFrames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kMaxFrames; ++i) buffers.in[c][i] = float(std::sin(0.01 * i + c));

    int64_t allocations = 0;
    int block = 0;
    for (int frames : {1, 2, 3, 7, 64, 100, 511, 512, 1024, 4096, 0, -1, 4095, 33}) {
        for (int repeat = 0; repeat < 8; ++repeat, ++block) {
            if (block % 5 == 0) host.jumpTo(1.25 * block);  // a transport change now and then
            allocation_counter::Scope scope;
            if (block % 3 == 0)
                effect->process(effect, buffers.inPtr, buffers.outPtr, frames);
            else
                effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, frames);
            allocations += scope.allocations();
            host.advance(frames > 0 ? frames : 0);
            // The editor follows between blocks, as a host's idle would.
            host.dispatch(effect, effEditIdle);
        }
    }
    EXPECT_EQ(allocations, 0) << setting.name;
    host.dispatch(effect, effEditClose);
    host.close(effect);
}

// Between blocks the host sets and reads parameters and their texts; that
// allocates nothing either (a host may ask from its audio thread), at every
// entry of the rate table (each rate's factor and label looked up).
TEST(AudioPath, ParameterReadsAllocateNothing) {
    QuietHost host;
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    char text[256];
    allocation_counter::Scope scope;
    for (int rate = 0; rate < kNumSyncRates; ++rate) {
        effect->setParameter(effect, kRate, vantrel::rateValueForIndex(rate));
        for (VstInt32 index = -1; index <= kNumParams; ++index) {
            effect->getParameter(effect, index);
            host.dispatch(effect, effGetParamDisplay, index, 0, text);
            host.dispatch(effect, effGetParamName, index, 0, text);
            host.dispatch(effect, effGetParamLabel, index, 0, text);
        }
    }
    EXPECT_EQ(scope.allocations(), 0);
    host.close(effect);
}

INSTANTIATE_TEST_SUITE_P(Settings, AudioPath, ::testing::ValuesIn(kSettings));

}  // namespace
