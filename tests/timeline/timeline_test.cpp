// The host timeline on its own, over a real engine: when the engine follows
// the host and at what tempo (host, parameter, fallback), when a host's
// record or position is a transport change (the first one, starts, stops and
// speed changes, jumps just inside and outside the tolerance), the position
// carried between a host's reports, the block cut at timed changes, and the
// report of the coefficients that moved.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/parameters.h"
#include "tests/support/host_values.h"
#include "timeline/carried_position.h"
#include "timeline/coefficient_report.h"
#include "timeline/host_timeline.h"
#include "timeline/jump.h"
#include "timeline/record_watch.h"

namespace {

using vantrel::BarPosition;
using vantrel::CarriedPosition;
using vantrel::Engine;
using vantrel::HostClock;
using vantrel::HostTimeline;
using vantrel::kJumpToleranceBeats;
using vantrel::RecordWatch;
using vantrel::Transport;
using vantrel::testsupport::playingTransport;

constexpr float kHostBeatsPerSecond = 2.0f;  // 120 bpm

// 120 bpm at 48000 Hz: a beat is 24000 samples.
BarPosition at(double bar, double barBeat, double speed = 1.0) {
    BarPosition f;
    f.hasBpm = f.hasSpeed = f.hasBar = f.hasBarBeat = f.hasBeatsPerBar = true;
    f.bpm = 120.0;
    f.speed = speed;
    f.bar = bar;
    f.barBeat = barBeat;
    f.beatsPerBar = 4.0;
    return f;
}

TEST(CarriedPosition, CountsJumpsSpeedChangesAndTheFirstPosition) {
    constexpr double kRate = 48000.0;
    constexpr double kSample = 1.0 / 24000.0;  // a sample in beats
    struct Case {
        const char* what;
        BarPosition next;  // after 48000 samples from bar 0, beat 3
        bool changed;
    };
    const Case cases[] = {
        {"where it was carried: bar 1, beat 1", at(1.0, 1.0), false},
        {"a tick off (Ardour's rounding)", at(1.0, 1.0 + 1.0 / 1920.0), false},
        {"17 samples late (Ardour's worst)", at(1.0, 1.0 - 17.0 * kSample), false},
        {"a 64th of a beat off", at(1.0, 1.0 + 1.0 / 64.0), true},
        {"bar number off", at(2.0, 1.0), true},
        {"stopped", at(1.0, 1.0, 0.0), true},
        {"the bar's last sample from the other side", at(0.0, 4.0 + 1.0 - 0.5 * kSample), false},
    };
    for (const Case& c : cases) {
        CarriedPosition p;
        p.apply(at(0.0, 3.0));
        EXPECT_TRUE(p.takeTransport(kRate).transportChanged) << "the first position";
        p.advance(48000, kRate);
        p.apply(c.next);
        const vantrel::Transport t = p.takeTransport(kRate);
        EXPECT_EQ(t.transportChanged, c.changed) << c.what;
        EXPECT_FALSE(p.takeTransport(kRate).transportChanged) << "once only: " << c.what;
    }
}

TEST(CarriedPosition, CarriesThePositionIntoTheEnginesRecord) {
    CarriedPosition p;
    EXPECT_FALSE(p.known());
    p.apply(at(0.0, 3.5));
    p.advance(24000, 48000.0);  // one beat: bar 1, beat 0.5
    const vantrel::Transport t = p.takeTransport(48000.0);
    EXPECT_TRUE(p.known());
    EXPECT_DOUBLE_EQ(t.positionQuarters, 0.5);
    EXPECT_EQ(t.barStartQuarters, 0.0);
    EXPECT_EQ(t.timeSigNumerator, 4);
    EXPECT_EQ(t.tempoBpm, 120.0);
    EXPECT_EQ(vantrel::samplesUntilNextBar(&t), 3 * 24000 + 12000);
}

TEST(RecordWatch, DerivesStartsAndJumpsFromRecordsWithoutAFlag) {
    // 120 bpm at 44100 Hz from position 1.0: a 441-sample block moves 0.02
    // quarters on, so the next block is expected at 1.02.
    constexpr uint32_t kBlock = 441;
    constexpr double kExpected = 1.02;
    struct Case {
        const char* what;
        bool firstPlaying;
        bool secondPlaying;
        double secondPosition;
        bool changed;
    };
    const Case cases[] = {
        {"where the tempo led", true, true, kExpected, false},
        {"just inside the tolerance", true, true, kExpected + 0.99 * kJumpToleranceBeats, false},
        {"just outside the tolerance", true, true, kExpected + 1.01 * kJumpToleranceBeats, true},
        {"early, just outside", true, true, kExpected - 1.01 * kJumpToleranceBeats, true},
        {"a 512th off: rounding now in every format", true, true, kExpected + 1.0 / 512.0, false},
        {"stopped: no change", true, false, kExpected, false},
        {"started after a stop", false, true, kExpected, true},
        {"stopped both times", false, false, 3.0, false},
    };
    for (const Case& c : cases) {
        RecordWatch watch;
        Transport first = playingTransport();
        first.positionQuarters = 1.0;
        first.playing = c.firstPlaying;
        watch.next(&first, kBlock);
        EXPECT_EQ(first.transportChanged, c.firstPlaying) << "the first block: " << c.what;
        Transport second = playingTransport();
        second.positionQuarters = c.secondPosition;
        second.playing = c.secondPlaying;
        watch.next(&second, kBlock);
        EXPECT_EQ(second.transportChanged, c.changed) << c.what;
    }
}

TEST(RecordWatch, ABlockWithoutRecordOrTempoExpectsNothing) {
    Transport t = playingTransport();
    RecordWatch watch;
    watch.next(&t, 100);
    watch.next(nullptr, 100);  // the host gave none: the next playing block is a start
    t.positionQuarters = 0.0;
    watch.next(&t, 100);
    EXPECT_TRUE(t.transportChanged) << "after a block without record";
    Transport noTempo = playingTransport();
    noTempo.tempoValid = false;
    watch.next(&noTempo, 100);
    noTempo.positionQuarters = 2.0;
    watch.next(&noTempo, 100);
    EXPECT_FALSE(noTempo.transportChanged) << "without a tempo nothing is expected: no jump";
}

TEST(RecordWatch, SpansInsideABlockMoveOnAtTheRecordsTempo) {
    Transport t = playingTransport();
    t.positionQuarters = 1.0;
    t.transportChanged = true;
    const Transport at = vantrel::transportAt(t, 22050);  // half a second, one beat
    EXPECT_EQ(at.positionQuarters, 2.0);
    EXPECT_EQ(at.barStartQuarters, 0.0);
    EXPECT_FALSE(at.transportChanged) << "the change stays with the block's start";
    EXPECT_TRUE(vantrel::transportAt(t, 0).transportChanged);
}

// An engine and its timeline as an adaptor builds them, 44100 Hz, stereo.
struct Timed {
    explicit Timed(HostClock clock, bool hostReports = true, float hostBeatsPerSecond = kHostBeatsPerSecond)
        : timeline(engine, clock) {
        timeline.start(hostReports, hostBeatsPerSecond);
        timeline.setSampleRate(44100.0);
        engine.seed(99);
    }
    // One block of silence-free input through the timeline; changes[i] is
    // applied before frame at[i].
    void block(const Transport* record, uint32_t frames, const std::vector<uint32_t>& at = {},
               void (*change)(Engine&) = nullptr) {
        in.assign(frames, 0.25f);
        out.assign(frames, 0.0f);
        float* ins[2] = {in.data(), in.data()};
        float* outs[2] = {out.data(), out.data()};
        timeline.record(record);
        timeline.beginBlock(ins, outs, frames, true);
        for (uint32_t t : at) {
            timeline.runUntil(t);
            if (change) change(engine);
        }
        timeline.finishBlock();
    }
    Engine engine{2};
    HostTimeline timeline;
    std::vector<float> in, out;
};

TEST(HostTimeline, FollowsTheHostOnlyWhenTheTempoIsAuto) {
    const Transport at150 = playingTransport(44100.0, 150.0);
    struct Case {
        const char* what;
        HostClock clock;
        bool hostReports;
        float hostBeatsPerSecond;
        float tempo;  // the parameter after start (NaN: as start left it)
        const Transport* record;
        float startTempo;      // the parameter as start leaves it
        float beatsPerSecond;  // the block's tempo
    };
    const float asStarted = std::numeric_limits<float>::quiet_NaN();
    const float fallback = vantrel::kFallbackTempoValue;
    const float bps90 = float(vantrel::tempoBpmFromValue(vantrel::tempoValueFromBpm(90.0)) / 60.0);
    const Case cases[] = {
        {"auto follows the record", HostClock::kRecords, true, 2.0f, asStarted, &at150, 0.0f, 2.5f},
        {"a fixed tempo ignores it", HostClock::kRecords, true, 2.0f, vantrel::tempoValueFromBpm(90.0), &at150, 0.0f,
         bps90},
        {"auto without a record: the parameter's 39 bpm", HostClock::kRecords, true, 2.0f, asStarted, nullptr, 0.0f,
         0.65f},
        {"VST 2: asked while auto", HostClock::kFlaggedRecords, true, 2.0f, asStarted, &at150, 0.0f, 2.5f},
        {"no tempo at start (Ardour, LMMS): the fallback", HostClock::kFlaggedRecords, true, 0.0f, asStarted, nullptr,
         fallback, 2.0f},
        {"a host without time information: the fallback", HostClock::kFlaggedRecords, false, 2.0f, asStarted, nullptr,
         fallback, 2.0f},
    };
    for (const Case& c : cases) {
        Timed t(c.clock, c.hostReports, c.hostBeatsPerSecond);
        EXPECT_EQ(t.engine.parameter(kTempo), c.startTempo) << c.what;
        if (c.tempo == c.tempo) t.engine.setParameter(kTempo, c.tempo);
        // A VST 2 adaptor asks only while the tempo follows the host.
        const bool asked = c.clock != HostClock::kFlaggedRecords || t.timeline.followsHost();
        t.block(asked ? c.record : nullptr, 64);
        EXPECT_FLOAT_EQ(t.engine.beatsPerSecond(), c.beatsPerSecond) << c.what;
    }
}

TEST(HostTimeline, AutoRunsAtTheFallbackUntilTheFirstPosition) {
    Timed lv2(HostClock::kPositions);
    lv2.engine.setParameter(kTempo, 0.0f);  // the tempo port at "auto"
    lv2.timeline.holdFallbackTempo();
    EXPECT_EQ(lv2.engine.parameter(kTempo), vantrel::kFallbackTempoValue) << "nothing sent yet";
    lv2.engine.setParameter(kTempo, 0.0f);
    BarPosition p;
    p.hasBpm = p.hasBar = p.hasBarBeat = true;
    p.bpm = 150.0;
    lv2.timeline.position(p);
    lv2.timeline.holdFallbackTempo();
    EXPECT_EQ(lv2.engine.parameter(kTempo), 0.0f) << "after the first position";
    lv2.block(nullptr, 64);
    EXPECT_FLOAT_EQ(lv2.engine.beatsPerSecond(), 2.5f);

    Timed unreadable(HostClock::kPositions, false, 0.0f);  // no URID map
    unreadable.engine.setParameter(kTempo, 0.0f);
    unreadable.timeline.position(p);
    unreadable.timeline.holdFallbackTempo();
    EXPECT_EQ(unreadable.engine.parameter(kTempo), vantrel::kFallbackTempoValue) << "positions cannot be read";

    Timed clap(HostClock::kRecords);
    clap.timeline.holdFallbackTempo();
    EXPECT_EQ(clap.engine.parameter(kTempo), 0.0f) << "record hosts tell each block afresh";
}

TEST(HostTimeline, CarriesThePositionOverBlocksWithoutReports) {
    // A position at bar 0, beat 3.5 at 120 bpm, then ten blocks without: one
    // beat later the host's next position is carried as bar 1, beat 0.5.
    struct Case {
        const char* what;
        double bar, barBeat;
        bool restarts;
    };
    const Case cases[] = {
        {"where it was carried", 1.0, 0.5, false},
        {"just inside the tolerance", 1.0, 0.5 + 0.99 * kJumpToleranceBeats, false},
        {"just outside the tolerance", 1.0, 0.5 - 1.01 * kJumpToleranceBeats, true},
        {"a bar on", 2.0, 0.5, true},
    };
    for (const Case& c : cases) {
        Timed t(HostClock::kPositions);
        BarPosition p;
        p.hasBpm = p.hasBar = p.hasBarBeat = p.hasSpeed = true;
        p.bpm = 120.0;
        p.barBeat = 3.5;
        p.speed = 1.0;
        t.timeline.position(p);
        for (int i = 0; i < 10; ++i) t.block(nullptr, 2205);
        ASSERT_GT(t.engine.cycleCountdown(), 2) << "no cycle start of its own in the next block";
        const float target = t.engine.targetCoefficients()[0];
        p.bar = c.bar;
        p.barBeat = c.barBeat;
        t.timeline.position(p);
        t.block(nullptr, 1);
        // A restart draws new targets.
        EXPECT_EQ(t.engine.targetCoefficients()[0] != target, c.restarts) << c.what;
    }
}

TEST(HostTimeline, CutsTheBlockAtTimedChanges) {
    // A rate change at frame 100 and one beyond the block: the same bytes as
    // the engine run span by span with the record moved to each span's start.
    Transport record = playingTransport();
    record.positionQuarters = 1.25;
    Timed timed(HostClock::kRecords);
    timed.block(&record, 1000, {100, 5000}, [](Engine& e) { e.setParameter(kRate, e.parameter(kRate) + 0.1f); });

    Engine manual(2);
    manual.startTempo(true, kHostBeatsPerSecond);
    manual.setSampleRate(44100.0f);
    manual.seed(99);
    std::vector<float> in(1000, 0.25f), out(1000, 0.0f);
    Transport start = record;
    start.transportChanged = true;  // the first playing block
    const Transport later = vantrel::transportAt(start, 100);
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {out.data(), out.data()};
    manual.process(&start, ins, outs, 100, true);
    manual.setParameter(kRate, manual.parameter(kRate) + 0.1f);
    float* ins2[2] = {in.data() + 100, in.data() + 100};
    float* outs2[2] = {out.data() + 100, out.data() + 100};
    manual.process(&later, ins2, outs2, 900, true);
    EXPECT_EQ(timed.engine.parameter(kRate), manual.parameter(kRate) + 0.1f) << "the late change after the audio";
    EXPECT_EQ(std::memcmp(timed.out.data(), out.data(), out.size() * sizeof(float)), 0);
    EXPECT_EQ(timed.engine.cycleCountdown(), manual.cycleCountdown());
}

TEST(HostTimeline, AnEmptyBlockDecidesTheTempoOnce) {
    Timed t(HostClock::kRecords);
    const Transport at150 = playingTransport(44100.0, 150.0);
    t.block(&at150, 0, {0, 7});
    EXPECT_FLOAT_EQ(t.engine.beatsPerSecond(), 2.5f);
    EXPECT_EQ(t.engine.cycleCountdown(), 0) << "the start of playback restarts the cycle";
}

TEST(CoefficientReport, ReportsEachMovedCoefficientOncePerBlock) {
    Timed t(HostClock::kRecords);
    t.engine.setParameter(kSmoothing, 0.0f);
    vantrel::CoefficientReport report;
    std::vector<int32_t> moved;
    auto collect = [&](int32_t index, float value) {
        EXPECT_EQ(value, t.engine.parameter(index));
        moved.push_back(index);
    };
    report.begin(t.engine);
    t.block(nullptr, 64);  // a cycle starts at the first sample: every coefficient jumps
    report.forEachMoved(t.engine, collect);
    EXPECT_EQ(moved, (std::vector<int32_t>{kA0, kA1, kA2, kB1, kB2}));
    moved.clear();
    report.begin(t.engine);
    t.block(nullptr, 64);  // inside the cycle, without a glide
    report.forEachMoved(t.engine, collect);
    EXPECT_TRUE(moved.empty());
}

}  // namespace
