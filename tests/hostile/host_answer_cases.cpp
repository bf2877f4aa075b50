// Session cases of bad host answers: versions, capability answers, tempos
// and time records.
#include <cstring>

#include "session_support.h"

namespace hostile {

void versionZero(PluginSession& s) {
    HostAnswers answers;
    answers.version = 0;
    EXPECT_EQ(s.open(answers), nullptr);
    EXPECT_EQ(s.hostCalls(), 1) << "nothing but the version request";
}

void versionOfAnySizeOrSign(PluginSession& s) {
    for (VstIntPtr version : {VstIntPtr(-1), VstIntPtr(1), kMinIntPtr, kMaxIntPtr}) {
        HostAnswers answers;
        answers.version = version;
        ASSERT_NE(s.open(answers), nullptr) << version;
        EXPECT_EQ(s.effect()->magic, kEffectMagic);
        s.close();
    }
}

void nonsenseCapabilityAnswersCountAsYes(PluginSession& s) {
    VstTimeInfo record = validRecord();
    for (VstIntPtr canDo : {VstIntPtr(12345), VstIntPtr(-1), kMinIntPtr}) {
        HostAnswers answers = sendsTime(&record);
        answers.canDo = canDo;
        ASSERT_NE(s.open(answers), nullptr);
        EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "auto") << canDo;
        const int before = s.hostCalls(audioMasterGetTime);
        run(s, 16);
        EXPECT_EQ(s.hostCalls(audioMasterGetTime), before + 1) << canDo;
        s.close();
    }
}

void capabilityAnswerZeroMeansNoTime(PluginSession& s) {
    ASSERT_NE(s.open(withoutTime()), nullptr);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "120.000");
    run(s, 16);
    s.setParameter(kTempo, 0.0f);
    run(s, 16);
    EXPECT_EQ(s.hostCalls(audioMasterGetTime), 0);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "39.000");
}

void tempoAnswersThatAreNotPositive(PluginSession& s) {
    const float tempo120 = vantrel::testsupport::tempoValue(120.0);
    for (VstIntPtr tempo : {VstIntPtr(0), VstIntPtr(-1), VstIntPtr(-1200000), VstIntPtr(kMinInt)}) {
        HostAnswers answers;
        answers.tempoAt = tempo;
        ASSERT_NE(s.open(answers), nullptr);
        EXPECT_EQ(s.getParameter(kTempo), tempo120) << tempo;
        EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "120.000") << tempo;
        s.close();
    }
    HostAnswers huge;
    huge.tempoAt = kMaxInt;
    ASSERT_NE(s.open(huge), nullptr);
    EXPECT_EQ(s.getParameter(kTempo), 0.0f) << "a positive tempo, however large, is the host's";
}

void noTimeRecordRunsAt39Bpm(PluginSession& s) {
    ASSERT_NE(s.open(sendsTime(nullptr)), nullptr);
    jumpAtCycleStarts(s);
    // 44100 / (39 / 60) samples per cycle at the rate "1".
    EXPECT_EQ(samplesToSecondCycleStart(s, 70000), 67846);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "auto");
}

// Fills a record with bytes from a fixed pseudo-random sequence.
VstTimeInfo noiseRecord(uint32_t seed) {
    VstTimeInfo record;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<unsigned char>(seed >> 24);
    }
    return record;
}

void garbageTimeRecords(PluginSession& s) {
    std::vector<std::pair<std::string, VstTimeInfo>> records;
    VstTimeInfo ones;
    std::memset(&ones, 0xFF, sizeof ones);  // every flag, NaN everywhere
    records.push_back({"all bits set", ones});
    VstTimeInfo zeros{};
    zeros.flags = -1;
    records.push_back({"zeros, every flag", zeros});
    for (uint32_t seed : {1u, 2u, 3u, 4u}) records.push_back({"noise " + std::to_string(seed), noiseRecord(seed)});
    const double d = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Field {
        const char* name;
        double VstTimeInfo::*field;
    };
    const Field fields[] = {{"tempo", &VstTimeInfo::tempo},
                            {"ppqPos", &VstTimeInfo::ppqPos},
                            {"barStartPos", &VstTimeInfo::barStartPos},
                            {"sampleRate", &VstTimeInfo::sampleRate}};
    for (const Field& f : fields) {
        for (double v : {nan, d, -d, 0.0, -1.0, 1e300, -1e300, 1e-300}) {
            VstTimeInfo record = validRecord();
            record.flags |= kVstTransportChanged;
            record.*(f.field) = v;
            records.push_back({std::string(f.name) + " " + std::to_string(v), record});
        }
    }
    for (VstInt32 numerator : {0, -1, kMinInt, kMaxInt, 1}) {
        VstTimeInfo record = validRecord();
        record.flags |= kVstTransportChanged;
        record.timeSigNumerator = numerator;
        records.push_back({"numerator " + std::to_string(numerator), record});
    }
    {
        VstTimeInfo record = validRecord();
        record.flags |= kVstTransportChanged;
        record.tempo = 1e-300;  // an enormous distance to the next bar
        records.push_back({"tempo of a tiny fraction of a beat", record});
    }

    for (auto& [name, record] : records) {
        ASSERT_NE(s.open(sendsTime(&record)), nullptr) << name;
        s.dispatch(effMainsChanged, 0, 1);
        for (int frames : {1, 7, 64, 1000}) expectCleanOutput(run(s, frames), name);
        expectCoefficientsInUnitRange(s, name);
        EXPECT_EQ(s.hostCalls(audioMasterAutomate), 0) << name;
        s.close();
    }
}

}  // namespace hostile
