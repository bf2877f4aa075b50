// Audio through clap.process: cycles on the beat grid from the block's
// transport (the expectations shared with the VST 2 tests), parameter
// events applied at their sample, the coefficients' motion on the output
// queue, and the start of playback counted as a transport change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugins/clap/param_table.h"
#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"
#include "tests/support/cycle_scenarios.h"
#include "tests/support/host_values.h"
#include "tests/support/reference_biquad.h"

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::CycleScenario;
using vantrel::testsupport::rateValue;
using vantrel::testsupport::sameCoefficients;
using vantrel::testsupport::tempoValue;
using vantrel::testsupport::TimeRecord;

constexpr clap::Id kCoefficientIds[] = {kA0Id, kA1Id, kA2Id, kB1Id, kB2Id};

Coefficients readCoefficients(const Instance& instance) {
    return {float(instance.value(kA0Id)), float(instance.value(kA1Id)), float(instance.value(kA2Id)),
            float(instance.value(kB1Id)), float(instance.value(kB2Id))};
}

float coefficient(const Coefficients& c, int k) {
    const float values[] = {c.a0, c.a1, c.a2, c.b1, c.b2};
    return values[k];
}

// The output queue holds a value event for exactly the coefficients that
// differ from before, each once, with the value they now have.
void expectMotionReported(const std::vector<RecordedEvent>& events, const Coefficients& before, const Coefficients& now,
                          int frame) {
    for (int k = 0; k < 5; ++k) {
        int count = 0;
        double value = 0.0;
        for (const RecordedEvent& e : events) {
            if (e.type == clap::kEventParamValue && e.id == kCoefficientIds[k]) {
                ++count;
                value = e.value;
            }
        }
        const bool moved = !vantrel::testsupport::sameBits(coefficient(before, k), coefficient(now, k));
        ASSERT_EQ(count, moved ? 1 : 0) << "coefficient " << k << ", block at " << frame;
        if (moved) {
            ASSERT_EQ(float(value), coefficient(now, k)) << "coefficient " << k << ", block at " << frame;
        }
    }
}

class ClapCycles : public ::testing::TestWithParam<CycleScenario> {};

TEST_P(ClapCycles, CoefficientsMoveAtPredictedCycleStartsAndOutputMatchesReference) {
    const CycleScenario& s = GetParam();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const int channels = int(kind.channels);
        Host host;
        Instance instance(host, kind.id.c_str());
        ASSERT_NE(instance.plugin(), nullptr) << ClapFile::shared().error();
        instance.flushValue(kRateId, s.rate);
        instance.flushValue(kTempoId, s.tempo);
        instance.flushValue(kSmoothingId, s.smoothing);
        ASSERT_TRUE(instance.activate(s.sampleRate, uint32_t(s.blockSize)));

        std::vector<std::vector<float>> in, out;
        for (int c = 0; c < channels; ++c) {
            in.push_back(vantrel::testsupport::makeInput(c, s.frames));
            out.emplace_back(s.frames, 1.0e6f);
        }
        std::vector<Coefficients> readings;
        std::vector<int> blockEnds;
        Coefficients before = vantrel::testsupport::kDefaultCoefficients;
        for (int start = 0; start < s.frames; start += s.blockSize) {
            const int frames = std::min(s.blockSize, s.frames - start);
            const vantrel::testsupport::BlockPosition position = vantrel::testsupport::blockPosition(s, start);
            clap::EventTransport transport = playingTransport(s.hostBpm, position.quarters, position.barStart);
            if (s.record == TimeRecord::kNoTempo) transport.flags &= ~clap::kTransportHasTempo;
            float* inputs[2] = {};
            float* outputs[2] = {};
            for (int c = 0; c < channels; ++c) {
                inputs[c] = in[c].data() + start;
                outputs[c] = out[c].data() + start;
            }
            OutputRecorder recorder;
            instance.process(inputs, outputs, kind.channels, uint32_t(frames), nullptr,
                             s.record == TimeRecord::kNone ? nullptr : &transport, &recorder);
            const Coefficients now = readCoefficients(instance);
            expectMotionReported(recorder.events, before, now, start);
            if (HasFatalFailure()) return;
            readings.push_back(now);
            blockEnds.push_back(start + frames - 1);
            before = now;
        }

        std::vector<Coefficients> perFrame;
        vantrel::testsupport::checkCycleStarts(s, readings, blockEnds, perFrame);
        if (HasFatalFailure()) return;
        vantrel::testsupport::expectOutputMatchesReference(in, out, perFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ClapCycles, ::testing::ValuesIn(vantrel::testsupport::cycleScenarios()),
                         [](const ::testing::TestParamInfo<CycleScenario>& info) {
                             return std::string(info.param.name);
                         });

// An instance at 44100 Hz on the tempo parameter (no transport), smoothing
// 0, with a silent input; runs blocks and finds cycle starts.
struct Runner {
    Host host;
    Instance instance{host, kStereoId.c_str()};
    std::vector<float> buffer = std::vector<float>(2 * 32768, 0.0f);

    explicit Runner(float rate, double bpm = 120.0) {
        instance.flushValue(kRateId, rate);
        instance.flushValue(kTempoId, tempoValue(bpm));
        instance.flushValue(kSmoothingId, 0.0f);
        instance.activate(44100.0, 32768);
    }
    void run(uint32_t frames, EventList* events = nullptr, const clap::EventTransport* transport = nullptr) {
        float* io[2] = {buffer.data(), buffer.data() + 32768};
        instance.process(io, io, 2, frames, events, transport, nullptr);
    }
    // Frames from now until the coefficients next change, in one-frame blocks.
    // A transport given moves on with the frames.
    int framesToNextCycleStart(int limit, clap::EventTransport* transport = nullptr) {
        const Coefficients start = readCoefficients(instance);
        for (int i = 0; i < limit; ++i) {
            run(1, nullptr, transport);
            if (transport)
                transport->song_pos_beats += clap::BeatTime(transport->tempo / 60.0 / 44100.0 * clap::kBeatTimeFactor);
            if (!sameCoefficients(readCoefficients(instance), start)) return i;
        }
        return -1;
    }
};

// Rate "1" at 120 bpm: cycles 22050 samples apart from frame 0. An event
// inside a 30000-frame block counts from its sample: at or before the cycle
// start at 22050 it sizes that cycle, one sample later only the next.
// Rate "2" there: N = 11025. 240 bpm from the parameter is 4.0000005
// beats/s as a float: N = 11024.
TEST(ClapParameterEvents, AppliedAtTheirSampleInsideTheBlock) {
    struct Case {
        const char* what;
        clap::Id id;
        double value;
        uint32_t time;
        int nextStart;  // the cycle start after 22050
    };
    const Case cases[] = {
        {"rate 2 at the cycle start", kRateId, rateValue(8), 22050, 33075},
        {"rate 2 one sample late", kRateId, rateValue(8), 22051, 44100},
        {"rate 2 early in the block", kRateId, rateValue(8), 3, 33075},
        {"240 bpm at the cycle start", kTempoId, tempoValue(240.0), 22050, 33074},
        {"240 bpm one sample late", kTempoId, tempoValue(240.0), 22051, 44100},
        {"coefficient ignored", kA0Id, 0.0, 10, 44100},
    };
    for (const Case& c : cases) {
        Runner r(rateValue(7));
        ASSERT_NE(r.instance.plugin(), nullptr) << ClapFile::shared().error();
        EventList events;
        events.paramValue(c.time, c.id, c.value);
        r.run(30000, &events);
        EXPECT_EQ(30000 + r.framesToNextCycleStart(20000), c.nextStart) << c.what;
    }
}

// The value of an event at its sample, several in one block, in order.
TEST(ClapParameterEvents, LaterEventsOverrideEarlierOnes) {
    Runner r(rateValue(7));
    ASSERT_NE(r.instance.plugin(), nullptr);
    EventList events;
    events.paramValue(100, kSmoothingId, 0.5);
    events.paramValue(200, kSmoothingId, 0.25);
    events.paramValue(29999, kRateId, rateValue(3));
    r.run(30000, &events);
    EXPECT_EQ(r.instance.value(kSmoothingId), 0.25);
    EXPECT_FLOAT_EQ(float(r.instance.value(kRateId)), rateValue(3));
}

// A stopped transport runs free; the first playing block starts a cycle at
// once and aligns the next one to the bar: from position 1.5 in 4/4 at 120
// bpm, rate "1": 55125 samples to the bar, mod 22050 = 11025.
TEST(ClapTransport, StartOfPlaybackAlignsToTheBar) {
    Runner r(rateValue(7));
    ASSERT_NE(r.instance.plugin(), nullptr);
    r.instance.flushValue(kTempoId, 0.0);  // follow the host
    r.instance.deactivate();
    r.instance.activate(44100.0, 32768);
    clap::EventTransport stopped = playingTransport(120.0, 0.0, 0.0);
    stopped.flags &= ~clap::kTransportIsPlaying;
    r.run(1000, nullptr, &stopped);
    r.run(1000, nullptr, &stopped);
    const Coefficients beforePlay = readCoefficients(r.instance);
    clap::EventTransport playing = playingTransport(120.0, 1.5, 0.0);
    r.run(1, nullptr, &playing);
    EXPECT_FALSE(sameCoefficients(readCoefficients(r.instance), beforePlay)) << "a cycle starts with playback";
    playing.song_pos_beats += clap::BeatTime(double(clap::kBeatTimeFactor) / 22050.0);  // one frame on
    EXPECT_EQ(1 + r.framesToNextCycleStart(30000, &playing), 11025);
}

}  // namespace
