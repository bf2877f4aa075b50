#include "tools/render/host_timeline.h"

#include <gtest/gtest.h>

#include "plugins/vst2/vantrel_effect.h"

using vantrel::render::HostTimeline;

namespace {

TEST(HostTimeline, OnlyTheFirstRecordReportsATransportChange) {
    HostTimeline timeline(44100.0, 120.0);
    const VstInt32 steady = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    EXPECT_EQ(timeline.current().flags, steady | kVstTransportChanged);
    timeline.advance(512);
    EXPECT_EQ(timeline.current().flags, steady);
    timeline.advance(0);
    EXPECT_EQ(timeline.current().flags, steady);
}

struct PositionCase {
    double sampleRate, tempo;
    int64_t frames;
    double ppq, barStart;
    VstInt32 samplesToBar;  // as the effect reads the record
};

TEST(HostTimeline, PositionAndBarFollowTheTransport) {
    const PositionCase cases[] = {
        {44100.0, 120.0, 0, 0.0, 0.0, 0},
        {44100.0, 120.0, 22050, 1.0, 0.0, 66150},
        {44100.0, 120.0, 55125, 2.5, 0.0, 33075},
        {44100.0, 120.0, 88200, 4.0, 4.0, 0},
        {44100.0, 120.0, 132300, 6.0, 4.0, 44100},
        {48000.0, 90.0, 48000, 1.5, 0.0, 80000},
        {44100.0, 128.0, 44100 * 15, 32.0, 32.0, 0},
    };
    for (const PositionCase& c : cases) {
        HostTimeline timeline(c.sampleRate, c.tempo);
        // In blocks of differing sizes, as the render loop's last block is.
        int64_t left = c.frames;
        while (left > 0) {
            const int64_t step = std::min<int64_t>(left, 1000);
            timeline.advance(step);
            left -= step;
        }
        const VstTimeInfo& info = timeline.current();
        EXPECT_EQ(timeline.position(), c.frames);
        EXPECT_EQ(info.samplePos, static_cast<double>(c.frames));
        EXPECT_EQ(info.sampleRate, c.sampleRate);
        EXPECT_EQ(info.tempo, c.tempo);
        EXPECT_DOUBLE_EQ(info.ppqPos, c.ppq) << c.frames;
        EXPECT_EQ(info.barStartPos, c.barStart) << c.frames;
        EXPECT_EQ(info.timeSigNumerator, 4);
        EXPECT_EQ(info.timeSigDenominator, 4);
        EXPECT_EQ(VantrelEffect::samplesUntilNextBar(&info), c.samplesToBar) << c.frames;
    }
}

TEST(HostTimeline, TempoAnswerIsBeatsPerMinuteTimesTenThousand) {
    EXPECT_EQ(HostTimeline(44100.0, 120.0).tempoAtAnswer(), 1200000);
    EXPECT_EQ(HostTimeline(44100.0, 128.5).tempoAtAnswer(), 1285000);
}

}  // namespace
