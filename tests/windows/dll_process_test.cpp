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

#include "tests/support/cycle_scenarios.h"
#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"
#include "tests/windows/plugin_kind.h"

using vantrel::testhost::HostCall;
using vantrel::testhost::TestHost;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::CycleScenario;
using vantrel::testsupport::makeInput;
using vantrel::testsupport::rateValue;
using vantrel::testsupport::ReferenceBiquad;
using vantrel::testsupport::sameBits;
using vantrel::testsupport::sameCoefficients;
using vantrel::testsupport::tempoValue;
using vantrel::testsupport::TimeRecord;
using vantrel::wintest::answerAsTimeInfoHost;
using vantrel::wintest::loadAndOpen;
using vantrel::wintest::pluginKind;

namespace {

constexpr VstInt32 kTimeRequestMask = 0x2E01;

float prefillFor(int i) { return 0.25f * std::sin(0.001f * static_cast<float>(i)); }

Coefficients readCoefficients(TestHost& host) {
    return {host.getParameter(kA0), host.getParameter(kA1), host.getParameter(kA2), host.getParameter(kB1),
            host.getParameter(kB2)};
}

class DllProcess : public ::testing::TestWithParam<CycleScenario> {};

TEST_P(DllProcess, CoefficientsMoveAtPredictedCycleStartsAndOutputMatchesReference) {
    const CycleScenario& s = GetParam();
    const int channels = pluginKind().channels;
    const bool hostTempoMode = s.sendsTimeInfo && s.tempo == 0.0f;

    TestHost host;
    host.canDoAnswers["sendVstTimeInfo"] = s.sendsTimeInfo ? 1 : 0;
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
    ASSERT_TRUE(sameCoefficients(readCoefficients(host), vantrel::testsupport::kDefaultCoefficients));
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

    for (int start = 0, block = 0; start < s.frames; start += s.blockSize, ++block) {
        const int frames = std::min(s.blockSize, s.frames - start);
        const vantrel::testsupport::BlockPosition position = vantrel::testsupport::blockPosition(s, start);
        const double ppq = position.quarters;
        const bool changed = position.changed;
        info.samplePos = start;
        info.sampleRate = s.sampleRate;
        info.ppqPos = ppq;
        info.tempo = s.hostBpm;
        info.barStartPos = position.barStart;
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

    std::vector<Coefficients> perFrame;
    vantrel::testsupport::checkCycleStarts(s, readings, blockEnds, perFrame);
    if (HasFatalFailure()) return;

    ReferenceBiquad reference[2];
    for (int i = 0; i < s.frames; ++i) {
        const int block = i / s.blockSize;
        const Coefficients& coefficients = perFrame[i];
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

INSTANTIATE_TEST_SUITE_P(Scenarios, DllProcess, ::testing::ValuesIn(vantrel::testsupport::cycleScenarios()),
                         [](const ::testing::TestParamInfo<CycleScenario>& info) {
                             return std::string(info.param.name);
                         });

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
