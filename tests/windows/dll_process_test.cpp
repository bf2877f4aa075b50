// Audio through the shipped DLL: a host feeds blocks with a time record
// advancing with the transport, reads the five coefficient parameters after
// every block, and checks that
//  - they change exactly at the cycle starts that tempo, rate and bar
//    position predict (and glide as long as the smoothing says),
//  - the output equals a reference biquad run on the same coefficients, for
//    both audio entries (processReplacing overwrites, process adds),
//  - the only host call while audio runs is one time request per block,
//  - the mono build touches nothing but channel 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"
#include "tests/windows/plugin_kind.h"

using vantrel::testhost::HostCall;
using vantrel::testhost::TestHost;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::ReferenceBiquad;
using vantrel::testsupport::rateValue;
using vantrel::testsupport::tempoValue;
using vantrel::wintest::answerAsTimeInfoHost;
using vantrel::wintest::loadAndOpen;
using vantrel::wintest::pluginKind;

namespace {

constexpr VstInt32 kTimeRequestMask = 0x2E01;

enum class TimeRecord {
    kNone,     // the host answers the time request with null
    kFull,     // tempo, position, bar start and time signature valid
    kNoTempo,  // as kFull without kVstTempoValid
};

struct Scenario {
    const char* name;
    float sampleRate;
    VstIntPtr sendsTimeInfo;  // the host's answer to "sendVstTimeInfo"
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

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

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
const Scenario kScenarios[] = {
    {"Host120Rate1AlignedToBarAndJump", 44100.0f, 1, TimeRecord::kFull, 120.0, 0.0f, 0.333f, 0.0f, 1.5, true,
     60000, 0.5, 50, 100000, 22050, {0, 11025, 33075, 55125, 60000, 71025, 93075}},
    {"Host128Rate2ResumeAligns", 44100.0f, 1, TimeRecord::kFull, 128.0, 0.0f, rateValue(8), 0.0f, 0.25, false, -1,
     0.0, 64, 50000, 10335, {0, 5174, 15509, 25844, 36179, 46514}},
    {"Parameter90HostWithoutTimeInfo", 44100.0f, 0, TimeRecord::kFull, 120.0, tempoValue(90), 0.333f, 0.0f, 0.0,
     true, -1, 0.0, 100, 70000, 29399, {0, 29399, 58798}},
    {"Parameter140Rate3of4HostWithTimeInfo", 44100.0f, 1, TimeRecord::kFull, 120.0, tempoValue(140), rateValue(6),
     0.0f, 0.0, true, -1, 0.0, 128, 60000, 25199, {0, 25199, 50398}},
    {"Host110At48kRateHalfSmoothingPerSample", 48000.0f, 1, TimeRecord::kFull, 110.0, 0.0f, rateValue(4), 0.03f,
     1.0, true, -1, 0.0, 1, 100000, 52363, {0, 26182, 78545}},
    {"NoRecordRuns39Bpm", 44100.0f, 1, TimeRecord::kNone, 120.0, 0.0f, rateValue(14), 0.0f, 0.0, true, -1, 0.0,
     32, 30000, 8480, {0, 8480, 16960, 25440}},
    {"RecordWithoutTempo39BpmAlignsToNextSample", 44100.0f, 1, TimeRecord::kNoTempo, 120.0, 0.0f, rateValue(14),
     0.0f, 1.5, true, -1, 0.0, 1, 30000, 8480, {0, 1, 8481, 16961, 25441}},
};

// Deterministic input: noise with a silent stretch, different per channel.
std::vector<float> makeInput(int channel, int frames) {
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

float prefillFor(int i) { return 0.25f * std::sin(0.001f * static_cast<float>(i)); }

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameCoefficients(const Coefficients& a, const Coefficients& b) {
    return sameBits(a.a0, b.a0) && sameBits(a.a1, b.a1) && sameBits(a.a2, b.a2) && sameBits(a.b1, b.b1) &&
           sameBits(a.b2, b.b2);
}

Coefficients readCoefficients(TestHost& host) {
    return {host.getParameter(kA0), host.getParameter(kA1), host.getParameter(kA2), host.getParameter(kB1),
            host.getParameter(kB2)};
}

class DllProcess : public ::testing::TestWithParam<Scenario> {};

TEST_P(DllProcess, CoefficientsMoveAtPredictedCycleStartsAndOutputMatchesReference) {
    const Scenario& s = GetParam();
    const int channels = pluginKind().channels;
    const bool hostTempoMode = s.sendsTimeInfo != 0 && s.tempo == 0.0f;

    TestHost host;
    host.canDoAnswers["sendVstTimeInfo"] = s.sendsTimeInfo;
    host.tempoAtAnswer = 1200000;
    VstTimeInfo info;
    std::memset(&info, 0, sizeof info);
    host.timeInfo = s.record == TimeRecord::kNone ? nullptr : &info;
    ASSERT_NE(loadAndOpen(host), nullptr);
    host.setSampleRate(s.sampleRate);
    host.setBlockSize(s.blockSize);
    host.setParameter(kRate, s.rate);
    host.setParameter(kTempo, s.tempo);
    host.setParameter(kSmoothing, s.smoothing);
    const Coefficients defaults = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_TRUE(sameCoefficients(readCoefficients(host), defaults));
    host.mainsChanged(true);
    host.clearCalls();

    // Two buffers per side in both builds: in the mono build the second pair
    // is a guard that must stay as it was.
    std::vector<std::vector<float>> in = {makeInput(0, s.frames), makeInput(1, s.frames)};
    std::vector<std::vector<float>> out(2, std::vector<float>(s.frames));
    const float kGuard = 777.0f;
    std::vector<bool> accumulating;
    std::vector<Coefficients> readings;  // after every block
    std::vector<int> blockEnds;          // last frame of every block

    double segmentPpq = s.ppqStart;
    int segmentStart = 0;
    for (int start = 0, block = 0; start < s.frames; start += s.blockSize, ++block) {
        const int frames = std::min(s.blockSize, s.frames - start);
        bool changed = block == 0 && s.transportChangedFirst;
        if (start == s.jumpAt) {
            segmentPpq = s.jumpPpq;
            segmentStart = start;
            changed = true;
        }
        const double ppq = segmentPpq + (start - segmentStart) / static_cast<double>(s.sampleRate) * s.hostBpm / 60.0;
        info.samplePos = start;
        info.sampleRate = s.sampleRate;
        info.ppqPos = ppq;
        info.tempo = s.hostBpm;
        info.barStartPos = std::floor(ppq / 4.0) * 4.0;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags = kVstTransportPlaying | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid |
                     (s.record == TimeRecord::kFull ? kVstTempoValid : 0) | (changed ? kVstTransportChanged : 0);

        const bool accumulate = block % 2 == 1;
        accumulating.push_back(accumulate);
        for (int c = 0; c < 2; ++c)
            for (int i = start; i < start + frames; ++i) out[c][i] = accumulate ? prefillFor(i) : 1.0e6f;
        std::vector<float> guardIn(frames, 1.0f), guardOut(frames, kGuard);
        float* inputs[2] = {in[0].data() + start, channels == 2 ? in[1].data() + start : guardIn.data()};
        float* outputs[2] = {out[0].data() + start, channels == 2 ? out[1].data() + start : guardOut.data()};
        if (accumulate)
            host.process(inputs, outputs, frames);
        else
            host.processReplacing(inputs, outputs, frames);
        if (channels == 1) {
            for (int i = 0; i < frames; ++i) ASSERT_EQ(guardOut[i], kGuard) << "mono wrote channel 1 at " << start + i;
            for (int i = start; i < start + frames; ++i) out[1][i] = 0.0f;
        }
        readings.push_back(readCoefficients(host));
        blockEnds.push_back(start + frames - 1);
    }
    const int blocks = static_cast<int>(readings.size());

    // Host calls while audio runs: one time request per block in host-tempo
    // mode, none otherwise, and nothing else.
    const auto calls = host.calls();
    EXPECT_EQ(static_cast<int>(calls.size()), hostTempoMode ? blocks : 0);
    for (const HostCall& call : calls) {
        ASSERT_EQ(call.opcode, audioMasterGetTime);
        ASSERT_EQ(call.value, kTimeRequestMask);
    }

    // Cycle of every frame, and each cycle's length and glide.
    const std::vector<int>& starts = s.cycleStarts;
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
                const Coefficients& before = i == 0 ? defaults : readings[i - 1];
                const bool same = sameCoefficients(readings[i], before);
                const bool moving = glide == 0 ? i == begin : (i > begin && i <= begin + glide);
                ASSERT_EQ(same, !moving) << "cycle " << c << " from " << begin << ", glide " << glide
                                         << ", frame " << i;
            }
        }
    } else {
        ASSERT_EQ(s.smoothing, 0.0f) << "larger blocks only see jumps";
        for (int b = 0; b < blocks; ++b) {
            const int first = b * s.blockSize, last = blockEnds[b];
            bool startsHere = false;
            for (int st : starts) startsHere = startsHere || (st >= first && st <= last);
            const Coefficients& before = b == 0 ? defaults : readings[b - 1];
            ASSERT_EQ(sameCoefficients(readings[b], before), !startsHere) << "block at " << first;
        }
    }

    // Coefficients of every frame: with a jump per cycle they are those read
    // at any block end inside the cycle.
    std::vector<Coefficients> perCycle(starts.size(), defaults);
    std::vector<bool> known(starts.size(), false);
    for (int b = 0; b < blocks; ++b) {
        const int c = cycleOf[blockEnds[b]];
        if (!known[c]) perCycle[c] = readings[b];
        known[c] = true;
    }
    ReferenceBiquad reference[2];
    for (int i = 0; i < s.frames; ++i) {
        const int block = i / s.blockSize;
        Coefficients coefficients;
        if (s.blockSize == 1) {
            coefficients = readings[i];
        } else {
            ASSERT_TRUE(known[cycleOf[i]]) << "no block ends in the cycle of frame " << i;
            coefficients = perCycle[cycleOf[i]];
        }
        for (int c = 0; c < channels; ++c) {
            const double y = reference[c].step(coefficients, in[c][i]);
            const float expected = accumulating[block] ? static_cast<float>(static_cast<double>(prefillFor(i)) + y)
                                                       : static_cast<float>(y);
            ASSERT_TRUE(sameBits(out[c][i], expected))
                << "channel " << c << " frame " << i << ": " << out[c][i] << " instead of " << expected
                << (accumulating[block] ? " (process)" : " (processReplacing)");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DllProcess, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Host at 120 bpm and 44100 Hz sending full time records; rate "1".
struct TimedHost {
    TestHost host;
    VstTimeInfo info;
    std::vector<float> in = std::vector<float>(2048, 0.1f), out = std::vector<float>(2048, 0.0f);

    explicit TimedHost(float smoothing) {
        std::memset(&info, 0, sizeof info);
        info.sampleRate = 44100.0;
        info.tempo = 120.0;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        answerAsTimeInfoHost(host);
        host.timeInfo = &info;
        if (!loadAndOpen(host)) return;
        host.setSampleRate(44100.0f);
        host.setParameter(kSmoothing, smoothing);
        host.mainsChanged(true);
    }
    // One block of at most 1024 frames starting at `frame` (position from the frame), the record
    // flagged as a transport change when asked.
    void run(int frame, int frames, bool transportChanged = false) {
        info.samplePos = frame;
        info.ppqPos = 1.5 + frame / 22050.0;
        info.barStartPos = 0.0;
        info.flags = kVstTransportPlaying | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid | kVstTempoValid |
                     (transportChanged ? kVstTransportChanged : 0);
        float* inputs[2] = {in.data(), in.data()};
        float* outputs[2] = {out.data(), out.data() + 1024};
        host.processReplacing(inputs, outputs, frames);
    }
    // Frames [from, to) in blocks of at most 1024.
    void runRange(int from, int to) {
        for (int frame = from; frame < to; frame += 1024) run(frame, std::min(1024, to - frame));
    }
};

// A block of no samples still makes the block-start decisions: one time
// request, and a transport change in it starts a cycle on the next sample.
TEST(DllProcessState, EmptyBlockStillDecidesTempoAndTransport) {
    TimedHost t(0.0f);
    ASSERT_NE(t.host.effect(), nullptr);
    t.run(0, 1000, true);  // cycle starts at 0, the next is due at 11025
    const Coefficients first = readCoefficients(t.host);
    t.host.clearCalls();
    t.run(1000, 0, true);
    EXPECT_EQ(t.host.callsWithOpcode(audioMasterGetTime).size(), 1u);
    EXPECT_TRUE(sameCoefficients(readCoefficients(t.host), first));
    t.run(1000, 1);
    EXPECT_FALSE(sameCoefficients(readCoefficients(t.host), first)) << "no cycle started after the change";
    // Still aligned to the bar: the next start is at 11025.
    const Coefficients second = readCoefficients(t.host);
    t.runRange(1001, 11025);
    EXPECT_TRUE(sameCoefficients(readCoefficients(t.host), second));
    t.run(11025, 1);
    EXPECT_FALSE(sameCoefficients(readCoefficients(t.host), second));
}

// Suspending during a glide blends two cleared sets for the rest of it: the
// coefficients are 0 until the next cycle starts.
TEST(DllProcessState, SuspendDuringAGlideZeroesTheCoefficients) {
    TimedHost t(0.5f);  // glides over half of each 22050-sample cycle
    ASSERT_NE(t.host.effect(), nullptr);
    t.run(0, 100, true);
    const Coefficients zero = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(sameCoefficients(readCoefficients(t.host), zero));
    t.host.mainsChanged(false);
    t.run(100, 1);
    EXPECT_TRUE(sameCoefficients(readCoefficients(t.host), zero));
    t.runRange(101, 11025);
    EXPECT_TRUE(sameCoefficients(readCoefficients(t.host), zero));
    // With every coefficient at 0 the output is 0.
    for (int i = 0; i < 1024; ++i) EXPECT_EQ(t.out[i], 0.0f) << i;
}

// In the stereo build both channels follow one coefficient path: the same
// signal on both gives the same output on both.
TEST(DllProcessChannels, SameInputGivesSameOutputOnEveryChannel) {
    const int channels = pluginKind().channels;
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    host.setSampleRate(44100.0f);
    host.setParameter(kRate, rateValue(kNumSyncRates - 1));  // "infinity": a cycle every 7 samples
    host.mainsChanged(true);
    const int frames = 4096;
    std::vector<float> signal = makeInput(0, frames);
    std::vector<std::vector<float>> in(channels, signal), out(channels, std::vector<float>(frames));
    std::vector<float*> inputs, outputs;
    for (int c = 0; c < channels; ++c) {
        inputs.push_back(in[c].data());
        outputs.push_back(out[c].data());
    }
    for (int start = 0; start < frames; start += 512) {
        std::vector<float*> inBlock, outBlock;
        for (int c = 0; c < channels; ++c) {
            inBlock.push_back(inputs[c] + start);
            outBlock.push_back(outputs[c] + start);
        }
        host.processReplacing(inBlock.data(), outBlock.data(), 512);
    }
    bool anyNonZero = false;
    for (int i = 0; i < frames; ++i) {
        anyNonZero = anyNonZero || out[0][i] != 0.0f;
        for (int c = 1; c < channels; ++c) ASSERT_TRUE(sameBits(out[c][i], out[0][i])) << "frame " << i;
    }
    EXPECT_TRUE(anyNonZero);
}

// In-place buffers: the input is read before the output is written.
TEST(DllProcessChannels, InPlaceBuffersGiveTheSameOutput) {
    const int channels = pluginKind().channels;
    const int frames = 2048;
    // Two instances cannot share random targets, so one instance runs the
    // block twice over from the same state: suspend clears the history and
    // a cycle length beyond the block keeps the coefficients.
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    host.setSampleRate(44100.0f);
    host.setParameter(kRate, rateValue(0));  // "1/6": no second cycle within the test
    host.setParameter(kSmoothing, 0.0f);
    std::vector<std::vector<float>> in, out, inPlace;
    for (int c = 0; c < channels; ++c) {
        in.push_back(makeInput(c, frames));
        out.emplace_back(frames, 0.0f);
        inPlace.push_back(in.back());
    }
    std::vector<float*> inputs, outputs, both;
    for (int c = 0; c < channels; ++c) {
        inputs.push_back(in[c].data());
        outputs.push_back(out[c].data());
        both.push_back(inPlace[c].data());
    }
    host.processReplacing(inputs.data(), outputs.data(), 1);  // first cycle starts, coefficients jump
    host.mainsChanged(false);
    host.processReplacing(inputs.data(), outputs.data(), frames);
    host.mainsChanged(false);
    host.processReplacing(both.data(), both.data(), frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(sameBits(inPlace[c][i], out[c][i])) << c << " " << i;
}

}  // namespace
