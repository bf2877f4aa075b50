#include "tools/render/host_callback.h"

#include <gtest/gtest.h>

#include <cstring>

using vantrel::render::answerAsTimelineHost;
using vantrel::render::HostTimeline;

namespace {

TEST(HostCallback, AnswersVersionTwoPointFourWithOrWithoutATransport) {
    HostTimeline timeline(44100.0, 120.0);
    VstTimeInfo record{};
    EXPECT_EQ(answerAsTimelineHost(audioMasterVersion, nullptr, &timeline, record), 2400);
    EXPECT_EQ(answerAsTimelineHost(audioMasterVersion, nullptr, nullptr, record), 2400);
}

TEST(HostCallback, CanDoOnlySendVstTimeInfo) {
    HostTimeline timeline(44100.0, 120.0);
    VstTimeInfo record{};
    char yes[] = "sendVstTimeInfo", no[] = "receiveVstTimeInfo", longer[] = "sendVstTimeInfos";
    EXPECT_EQ(answerAsTimelineHost(audioMasterCanDo, yes, &timeline, record), 1);
    EXPECT_EQ(answerAsTimelineHost(audioMasterCanDo, no, &timeline, record), 0);
    EXPECT_EQ(answerAsTimelineHost(audioMasterCanDo, longer, &timeline, record), 0);
    EXPECT_EQ(answerAsTimelineHost(audioMasterCanDo, nullptr, &timeline, record), 0);
}

TEST(HostCallback, TempoAndTimeComeFromTheTimeline) {
    HostTimeline timeline(48000.0, 90.0);
    timeline.advance(48000);
    VstTimeInfo record{};
    EXPECT_EQ(answerAsTimelineHost(audioMasterTempoAt, nullptr, &timeline, record), 900000);
    const VstIntPtr time = answerAsTimelineHost(audioMasterGetTime, nullptr, &timeline, record);
    ASSERT_EQ(time, reinterpret_cast<VstIntPtr>(&record));
    // A copy of the current record, so that the effect cannot change the transport.
    EXPECT_NE(&record, &timeline.current());
    EXPECT_EQ(std::memcmp(&record, &timeline.current(), sizeof record), 0);
    record.samplePos = -1.0;
    EXPECT_EQ(timeline.current().samplePos, 48000.0);
}

TEST(HostCallback, NoTransportAnswersZeroToTempoAndTime) {
    VstTimeInfo record{};
    record.tempo = 77.0;
    EXPECT_EQ(answerAsTimelineHost(audioMasterTempoAt, nullptr, nullptr, record), 0);
    EXPECT_EQ(answerAsTimelineHost(audioMasterGetTime, nullptr, nullptr, record), 0);
    EXPECT_EQ(record.tempo, 77.0);
}

TEST(HostCallback, AnswersZeroToOtherCalls) {
    HostTimeline timeline(44100.0, 120.0);
    VstTimeInfo record{};
    for (VstInt32 opcode :
         {audioMasterAutomate, audioMasterIdle, audioMasterUpdateDisplay, audioMasterBeginEdit, audioMasterEndEdit})
        EXPECT_EQ(answerAsTimelineHost(opcode, nullptr, &timeline, record), 0) << opcode;
}

}  // namespace
