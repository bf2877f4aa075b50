// Cycle starts on the beat grid, worked out by hand, for the tests of every
// plug-in format: a host plays a transport (or none) through blocks, reads
// the five coefficients after each block, and the coefficients must change
// exactly at the cycle starts listed here. Each format's test turns a
// scenario into its own host calls; the expectations and their checks are
// shared.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"

namespace vantrel::testsupport {

enum class TimeRecord {
    kNone,     // the host gives no transport
    kFull,     // tempo, position, bar start and time signature valid
    kNoTempo,  // as kFull without the tempo
};

struct CycleScenario {
    const char* name;
    float sampleRate;
    bool sendsTimeInfo;  // a VST 2 host answering "sendVstTimeInfo"; CLAP hosts always do
    TimeRecord record;
    double hostBpm;  // tempo in the time record
    float tempo;     // kTempo (0: follow the host)
    float rate;      // kRate
    float smoothing;
    double ppqStart;  // position at the first block, bar start at the bar before
    bool transportChangedFirst;
    int jumpAt;  // frame where the transport jumps (a block start), -1 for none
    double jumpPpq;
    int blockSize;
    int frames;
    int cycleLength;               // N of the tempo and rate
    std::vector<int> cycleStarts;  // every cycle start below `frames`
};

inline void PrintTo(const CycleScenario& s, std::ostream* os) { *os << s.name; }

// Cycle starts worked out by hand:
//  120 bpm, 44100 Hz: 22050 samples per beat. Rate "1": N = 22050.
//    From position 1.5 the bar is 2.5 beats = 55125 samples away; 55125 mod N
//    = 11025. After the jump to 0.5: 3.5 beats = 77175, mod N = 11025.
//  128 bpm (2.1333334 beats/s stored as float): rate "2" gives N = 10335.
//    From 0.25: 3.75 beats = 77519 samples, mod N = 5174.
//  90 bpm from the parameter (1.5000001 beats/s), rate "1": N = 29399.
//  140 bpm from the parameter (2.3333335 beats/s), rate "3/4": N = 25199.
//  110 bpm, 48000 Hz, rate "1/2": N = 52363; from 1.0: 3 beats = 78545
//    samples, mod N = 26182. Glides of trunc(length x 0.03): 785, then 1570.
//  39 bpm (no usable host tempo; 0.65000004 beats/s), rate "8": N = 8480.
//    A transport change in a record without tempo aligns with distance 0:
//    the next cycle starts on the next sample.
inline const std::vector<CycleScenario>& cycleScenarios() {
    static const std::vector<CycleScenario> scenarios = {
        {"Host120Rate1AlignedToBarAndJump",
         44100.0f,
         true,
         TimeRecord::kFull,
         120.0,
         0.0f,
         0.333f,
         0.0f,
         1.5,
         true,
         60000,
         0.5,
         50,
         100000,
         22050,
         {0, 11025, 33075, 55125, 60000, 71025, 93075}},
        {"Host128Rate2ResumeAligns",
         44100.0f,
         true,
         TimeRecord::kFull,
         128.0,
         0.0f,
         rateValue(8),
         0.0f,
         0.25,
         false,
         -1,
         0.0,
         64,
         50000,
         10335,
         {0, 5174, 15509, 25844, 36179, 46514}},
        {"Parameter90HostWithoutTimeInfo",
         44100.0f,
         false,
         TimeRecord::kFull,
         120.0,
         tempoValue(90),
         0.333f,
         0.0f,
         0.0,
         true,
         -1,
         0.0,
         100,
         70000,
         29399,
         {0, 29399, 58798}},
        {"Parameter140Rate3of4HostWithTimeInfo",
         44100.0f,
         true,
         TimeRecord::kFull,
         120.0,
         tempoValue(140),
         rateValue(6),
         0.0f,
         0.0,
         true,
         -1,
         0.0,
         128,
         60000,
         25199,
         {0, 25199, 50398}},
        {"Host110At48kRateHalfSmoothingPerSample",
         48000.0f,
         true,
         TimeRecord::kFull,
         110.0,
         0.0f,
         rateValue(4),
         0.03f,
         1.0,
         true,
         -1,
         0.0,
         1,
         100000,
         52363,
         {0, 26182, 78545}},
        {"NoRecordRuns39Bpm",
         44100.0f,
         true,
         TimeRecord::kNone,
         120.0,
         0.0f,
         rateValue(14),
         0.0f,
         0.0,
         true,
         -1,
         0.0,
         32,
         30000,
         8480,
         {0, 8480, 16960, 25440}},
        {"RecordWithoutTempo39BpmAlignsToNextSample",
         44100.0f,
         true,
         TimeRecord::kNoTempo,
         120.0,
         0.0f,
         rateValue(14),
         0.0f,
         1.5,
         true,
         -1,
         0.0,
         1,
         30000,
         8480,
         {0, 1, 8481, 16961, 25441}},
    };
    return scenarios;
}

// Where the transport stands at the block starting at frame `start`.
struct BlockPosition {
    double quarters;
    double barStart;
    bool changed;  // the host flags (or, in CLAP, shows) a transport change here
};

inline BlockPosition blockPosition(const CycleScenario& s, int start) {
    const bool afterJump = s.jumpAt >= 0 && start >= s.jumpAt;
    const double base = afterJump ? s.jumpPpq : s.ppqStart;
    const int segmentStart = afterJump ? s.jumpAt : 0;
    const double quarters = base + (start - segmentStart) / static_cast<double>(s.sampleRate) * s.hostBpm / 60.0;
    const bool changed = (start == 0 && s.transportChangedFirst) || start == s.jumpAt;
    return {quarters, std::floor(quarters / 4.0) * 4.0, changed};
}

// Deterministic input: noise with a silent stretch, different per channel.
inline std::vector<float> makeInput(int channel, int frames) {
    std::vector<float> signal(frames);
    uint32_t state = 12345u + 977u * static_cast<uint32_t>(channel);
    for (int i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        const bool silent = i > frames / 5 && i < frames / 5 + frames / 8;
        signal[i] = silent ? 0.0f : noise;
    }
    return signal;
}

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool sameCoefficients(const Coefficients& a, const Coefficients& b) {
    return sameBits(a.a0, b.a0) && sameBits(a.a1, b.a1) && sameBits(a.a2, b.a2) && sameBits(a.b1, b.b1) &&
           sameBits(a.b2, b.b2);
}

constexpr Coefficients kDefaultCoefficients = {kDefaultCoefficient, kDefaultCoefficient, kDefaultCoefficient,
                                               kDefaultCoefficient, kDefaultCoefficient};

// Checks the coefficients read after every block (readings, with the last
// frame of each block in blockEnds) against the scenario's cycle starts and
// fills perFrame with the coefficients that filtered each frame.
inline void checkCycleStarts(const CycleScenario& s, const std::vector<Coefficients>& readings,
                             const std::vector<int>& blockEnds, std::vector<Coefficients>& perFrame) {
    const std::vector<int>& starts = s.cycleStarts;
    const int blocks = static_cast<int>(readings.size());
    std::vector<int> cycleOf(s.frames);
    for (int c = 0, i = 0; i < s.frames; ++i) {
        while (c + 1 < static_cast<int>(starts.size()) && starts[c + 1] <= i) ++c;
        cycleOf[i] = c;
    }
    auto cycleEnd = [&](int c) { return c + 1 < static_cast<int>(starts.size()) ? starts[c + 1] : s.frames; };
    auto glideOf = [&](int c) {
        const int length = c + 1 < static_cast<int>(starts.size()) ? starts[c + 1] - starts[c] : s.cycleLength;
        return static_cast<int>(length * static_cast<double>(s.smoothing));
    };

    if (s.blockSize == 1) {
        // Every sample's coefficients are seen: each cycle glides from where
        // the previous stood for its glide length, then rests.
        for (int c = 0; c < static_cast<int>(starts.size()); ++c) {
            const int begin = starts[c], glide = glideOf(c);
            for (int i = begin; i < cycleEnd(c); ++i) {
                const Coefficients& before = i == 0 ? kDefaultCoefficients : readings[i - 1];
                const bool same = sameCoefficients(readings[i], before);
                const bool moving = glide == 0 ? i == begin : (i > begin && i <= begin + glide);
                ASSERT_EQ(same, !moving) << "cycle " << c << " from " << begin << ", glide " << glide << ", frame "
                                         << i;
            }
        }
        perFrame = readings;
        return;
    }
    ASSERT_EQ(s.smoothing, 0.0f) << "larger blocks only see jumps";
    for (int b = 0; b < blocks; ++b) {
        const int first = b * s.blockSize, last = blockEnds[b];
        bool startsHere = false;
        for (int st : starts) startsHere = startsHere || (st >= first && st <= last);
        const Coefficients& before = b == 0 ? kDefaultCoefficients : readings[b - 1];
        ASSERT_EQ(sameCoefficients(readings[b], before), !startsHere) << "block at " << first;
    }
    // With a jump per cycle the coefficients of a frame are those read at
    // any block end inside its cycle.
    std::vector<Coefficients> perCycle(starts.size(), kDefaultCoefficients);
    std::vector<bool> known(starts.size(), false);
    for (int b = 0; b < blocks; ++b) {
        const int c = cycleOf[blockEnds[b]];
        if (!known[c]) perCycle[c] = readings[b];
        known[c] = true;
    }
    perFrame.assign(s.frames, kDefaultCoefficients);
    for (int i = 0; i < s.frames; ++i) {
        ASSERT_TRUE(known[cycleOf[i]]) << "no block ends in the cycle of frame " << i;
        perFrame[i] = perCycle[cycleOf[i]];
    }
}

// Checks each channel's output, frame by frame and to the bit, against the
// reference biquad run over its input with the coefficients of each frame.
inline void expectOutputMatchesReference(const std::vector<std::vector<float>>& in,
                                         const std::vector<std::vector<float>>& out,
                                         const std::vector<Coefficients>& perFrame) {
    ReferenceBiquad reference[2];
    for (std::size_t i = 0; i < perFrame.size(); ++i) {
        for (std::size_t c = 0; c < in.size() && c < 2; ++c) {
            const float expected = float(reference[c].step(perFrame[i], in[c][i]));
            ASSERT_TRUE(sameBits(out[c][i], expected))
                << "channel " << c << " frame " << i << ": " << out[c][i] << " instead of " << expected;
        }
    }
}

}  // namespace vantrel::testsupport
