// Audio through the shipped DLL as a validating host drives it: every block
// size from 1 to 4096 and sizes that change from block to block, sample
// rates from 22050 to 192000, silence in giving exact zeros out (never a
// denormal) once the ringing has decayed below the flush threshold, and
// parameters swept and jumped while audio runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battery_host.h"

namespace {

using battery::Plugin;
using battery::SampleCheck;

constexpr int kMaxFrames = 4096;

struct Buffers {
    std::vector<std::vector<float>> in = std::vector<std::vector<float>>(2, std::vector<float>(kMaxFrames));
    std::vector<std::vector<float>> out = std::vector<std::vector<float>>(2, std::vector<float>(kMaxFrames));
    void noise(uint32_t seed, float level) {
        for (auto& channel : in)
            for (float& x : channel) {
                seed = seed * 1664525u + 1013904223u;
                x = level * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
            }
    }
    void fill(float value) {
        for (auto& channel : in) std::fill(channel.begin(), channel.end(), value);
    }
};

// Runs any number of frames in blocks that fit the buffers.
void runFrames(Plugin& p, Buffers& b, long frames, SampleCheck& check) {
    for (; frames > 0; frames -= kMaxFrames) p.block(b.in, b.out, int(std::min<long>(frames, kMaxFrames)), true, check);
}

// Samples from the first cycle start (the first sample) to the next one, as
// the coefficients show it with smoothing 0; 0 if none within limit.
int samplesToSecondCycleStart(Plugin& p, Buffers& b, int limit) {
    SampleCheck check;
    p.block(b.in, b.out, 1, true, check);
    const std::vector<float> first = p.coefficients();
    for (int n = 1; n <= limit; ++n) {
        p.block(b.in, b.out, 1, true, check);
        if (p.coefficients() != first) return n;
    }
    return 0;
}

TEST(Audio, EveryBlockSizeAndChangingSizes) {
    Plugin p;
    ASSERT_TRUE(p.ok()) << p.host.error();
    p.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    p.dispatch(effSetBlockSize, 0, kMaxFrames);
    p.dispatch(effMainsChanged, 0, 1);
    Buffers b;
    b.noise(1, 0.5f);
    SampleCheck check;
    for (int frames = 1; frames <= kMaxFrames; ++frames) p.block(b.in, b.out, frames, frames % 4 != 0, check);
    uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p.block(b.in, b.out, 1 + int((seed >> 8) % kMaxFrames), true, check);
    }
    EXPECT_TRUE(check.clean()) << check.nans << " NaN, " << check.denormals << " denormal samples";
    EXPECT_EQ(p.host.callsWithOpcode(audioMasterAutomate).size(), 0u) << "the audio path tells the host nothing";
}

TEST(Audio, SampleRates) {
    for (float rate : {22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f}) {
        SCOPED_TRACE(rate);
        Plugin p(false);  // the parameter's 120 bpm
        ASSERT_TRUE(p.ok());
        p.dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        p.effect->setParameter(p.effect, 2, 0.0f);  // the coefficients jump at cycle starts
        Buffers b;
        b.noise(3, 0.5f);
        // One cycle per beat at 2 beats per second.
        EXPECT_EQ(samplesToSecondCycleStart(p, b, int(rate)), int(rate / 2.0f));
        SampleCheck check;
        for (int i = 0; i < 50; ++i) p.block(b.in, b.out, 1024, true, check);
        EXPECT_TRUE(check.clean());
    }
}

TEST(Silence, FreshPluginGivesExactZeros) {
    Plugin p;
    ASSERT_TRUE(p.ok());
    p.dispatch(effMainsChanged, 0, 1);
    Buffers b;
    for (float level : {0.0f, -0.0f, 1e-40f, -1e-45f, 1e-20f}) {
        b.fill(level);
        SampleCheck check;
        for (int i = 0; i < 100; ++i) p.block(b.in, b.out, 1000, true, check);
        EXPECT_EQ(check.zeros, 100L * 1000 * p.channels()) << "input " << level;
    }
}

// Noise, then silence: the output falls to exact zero and stays there.
// Returns the samples of silence it took, -1 if it never got there.
long samplesToSilence(Plugin& p, Buffers& b, long limit, SampleCheck& check) {
    b.noise(11, 0.8f);
    for (int i = 0; i < 20; ++i) p.block(b.in, b.out, 4096, true, check);
    b.fill(0.0f);
    long silentSince = -1;
    for (long done = 0; done < limit; done += kMaxFrames) {
        p.block(b.in, b.out, kMaxFrames, true, check);
        for (int i = 0; i < kMaxFrames; ++i) {
            bool zero = true;
            for (int c = 0; c < p.channels(); ++c) zero = zero && b.out[c][i] == 0.0f;
            if (!zero)
                silentSince = -1;
            else if (silentSince < 0)
                silentSince = done + i;
        }
    }
    return silentSince;
}

// A filter that the host holds still: no glide ever runs with a negative
// smoothing, so the host's coefficients stay.
void holdFilter(Plugin& p, const float (&values)[5]) {
    p.effect->setParameter(p.effect, 2, -1.0f);
    for (int k = 0; k < 5; ++k) p.effect->setParameter(p.effect, 3 + k, values[k]);
}

TEST(Silence, RingingOfADampedFilterEndsInExactZeros) {
    struct Filter {
        float coefficients[5];  // a0, a1, a2, b1, b2
        long within;            // samples for the poles' radius to bring the noise's level below 1e-15, with margin
    };
    const Filter filters[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 2000},    // the defaults, poles at radius 0.71
        {{1.0f, 0.0f, 0.0f, -1.6f, 0.9f}, 4000},   // a resonance, radius 0.95
        {{0.0f, 0.3f, 0.3f, 0.0f, 0.99f}, 20000},  // radius 0.995, at +-90 degrees
        {{1.0f, 1.0f, 1.0f, 0.0f, 0.0f}, 3},       // no feedback
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.coefficients[4]);
        Plugin p;
        ASSERT_TRUE(p.ok());
        holdFilter(p, f.coefficients);
        Buffers b;
        SampleCheck check;
        const long silent = samplesToSilence(p, b, 200000, check);
        EXPECT_GE(silent, 0) << "never fell silent";
        EXPECT_LE(silent, f.within);
        EXPECT_TRUE(check.clean()) << check.denormals << " denormal samples";
    }
}

// A narrow resonance near 0 Hz keeps ringing just above the flush threshold:
// each sample flushed to 0 nudges it again. It never gives a denormal.
TEST(Silence, NarrowResonanceRingsAtTheFlushThresholdWithoutDenormals) {
    Plugin p;
    ASSERT_TRUE(p.ok());
    holdFilter(p, {0.1f, 0.2f, 0.1f, -1.9f, 0.99f});
    Buffers b;
    SampleCheck check;
    samplesToSilence(p, b, 100000, check);
    float loudest = 0.0f;
    for (int i = 0; i < 25; ++i) {
        p.block(b.in, b.out, kMaxFrames, true, check);
        for (int c = 0; c < p.channels(); ++c)
            for (float y : b.out[c]) loudest = std::max(loudest, std::fabs(y));
    }
    EXPECT_LT(loudest, 1e-13f);
    EXPECT_TRUE(check.clean()) << check.denormals << " denormal samples";
}

TEST(Silence, MovingFilterFallsSilentAndStaysSilent) {
    for (int run = 0; run < 3; ++run) {
        Plugin p;
        ASSERT_TRUE(p.ok());
        p.dispatch(effMainsChanged, 0, 1);
        Buffers b;
        SampleCheck check;
        // Thirty seconds of silence after the noise, at the default rate and smoothing.
        const long silent = samplesToSilence(p, b, 30L * 44100, check);
        EXPECT_GE(silent, 0) << "never fell silent";
        EXPECT_TRUE(check.clean()) << check.nans << " NaN, " << check.denormals << " denormal samples";
    }
}

TEST(Parameters, SweptAndJumpedWhileAudioRuns) {
    Plugin p;
    ASSERT_TRUE(p.ok());
    p.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    p.dispatch(effMainsChanged, 0, 1);
    Buffers b;
    b.noise(5, 0.5f);
    SampleCheck check;
    float set[3] = {0.333f, 0.0f, 0.03f};
    for (int step = 0; step < 600; ++step) {
        const int index = step % 3;
        float value = float(step % 200) / 199.0f;                 // swept
        if (step % 7 == 0) value = (step / 7) % 2 ? 1.0f : 0.0f;  // jumped to an end
        p.effect->setParameter(p.effect, index, value);
        set[index] = value;
        if (step % 11 == 0) p.effect->setParameter(p.effect, 3 + step % 5, float(step % 3) / 2.0f);
        p.block(b.in, b.out, 1 + (step * 37) % 700, step % 5 != 0, check);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(p.effect->getParameter(p.effect, k), set[k]) << "the audio path left it";
        for (float c : p.coefficients()) ASSERT_TRUE(c >= 0.0f && c <= 1.0f) << c;
    }
    EXPECT_TRUE(check.clean()) << check.nans << " NaN, " << check.denormals << " denormal samples";
}

TEST(Parameters, ARateJumpTakesEffectAtTheNextCycleStart) {
    Plugin p(false);  // 120 bpm from the parameter, 44100 Hz
    ASSERT_TRUE(p.ok());
    p.effect->setParameter(p.effect, 2, 0.0f);
    Buffers b;
    SampleCheck check;
    p.block(b.in, b.out, 1, true, check);       // a cycle of 22050 samples starts
    p.effect->setParameter(p.effect, 0, 1.0f);  // "infinity": 7 samples per cycle from the next start
    const std::vector<float> first = p.coefficients();
    runFrames(p, b, 22049, check);
    EXPECT_EQ(p.coefficients(), first) << "the running cycle keeps its length";
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::vector<float> before = p.coefficients();
        p.block(b.in, b.out, 1, true, check);
        EXPECT_NE(p.coefficients(), before) << "cycle " << cycle << " starts";
        before = p.coefficients();
        p.block(b.in, b.out, 6, true, check);
        EXPECT_EQ(p.coefficients(), before) << "and holds for its 7 samples";
    }
}

}  // namespace
