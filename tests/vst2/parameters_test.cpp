#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/SyncRateTable.h"
#include "plugin_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Parameters : public ::testing::Test {
protected:
    void create() {
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
    }
    void set(VstInt32 index, float value) { plugin.effect->setParameter(plugin.effect, index, value); }
    float get(VstInt32 index) { return plugin.effect->getParameter(plugin.effect, index); }
    std::string display(VstInt32 index, float value) {
        set(index, value);
        return plugin.text(effGetParamDisplay, index);
    }
    PluginUnderTest plugin;
};

TEST_F(Parameters, DefaultsFollowingTheHost) {
    create();
    const float expected[kNumParams] = {0.333f, 0.0f, 0.03f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(get(i), expected[i]) << i;
    EXPECT_EQ(double(get(kRate)), 0.3330000042915344);
    EXPECT_EQ(double(get(kSmoothing)), 0.029999999329447746);
    const char* displays[kNumParams] = {"1", "auto", "3 %", "0.500", "0.500", "0.500", "0.500", "0.500"};
    for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(plugin.text(effGetParamDisplay, i), displays[i]) << i;
}

TEST_F(Parameters, DefaultsWithoutAHostTempo) {
    struct Case {
        const char* what;
        VstIntPtr canDo;
        VstIntPtr tempoAt;
    };
    // A -1 ("no") from the host counts as yes, as hosts have always been read.
    const Case cases[] = {{"no time info", 0, 1200000}, {"zero tempo", 1, 0}, {"negative tempo", 1, -5}};
    for (const Case& c : cases) {
        PluginUnderTest p;
        p.host.setCanDo("sendVstTimeInfo", c.canDo);
        p.host.tempoAt = c.tempoAt;
        p.create();
        ASSERT_NE(p.effect, nullptr);
        EXPECT_EQ(double(p.effect->getParameter(p.effect, kTempo)), double(vantrel::kFallbackTempoValue)) << c.what;
        EXPECT_EQ(double(p.effect->getParameter(p.effect, kTempo)), 0.18367347121238708) << c.what;
        EXPECT_EQ(p.text(effGetParamDisplay, kTempo), "120.000") << c.what;
        EXPECT_FLOAT_EQ(p.engine().beatsPerSecond(), float(vantrel::kFallbackTempoBpm / 60.0)) << c.what;
    }
}

TEST_F(Parameters, HostTempoAtConstruction) {
    plugin.host.tempoAt = 1280000;
    plugin.host.setCanDo("sendVstTimeInfo", -1);
    create();
    EXPECT_TRUE(plugin.engine().hostProvidesTempo());
    EXPECT_EQ(get(kTempo), 0.0f);
    EXPECT_FLOAT_EQ(plugin.engine().beatsPerSecond(), 128.0f / 60.0f);
}

TEST_F(Parameters, Displays) {
    create();
    struct Case {
        VstInt32 index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {kRate, 0.0f, "1/6"},
        {kRate, -3.0f, "1/6"},
        {kRate, kNaN, "1/6"},
        {kRate, 0.25f, "2/3"},
        {kRate, 0.333f, "1"},
        {kRate, 0.5f, "5"},
        {kRate, 0.99f, "333"},
        {kRate, 0.996f, "infinity"},
        {kRate, 1.0f, "infinity"},
        {kRate, 1e30f, "infinity"},
        {kTempo, 0.0f, "auto"},
        {kTempo, vantrel::tempoValueFromBpm(120.0), "120.000"},
        {kTempo, 1.0f, "480.000"},
        {kTempo, vantrel::tempoValueFromBpm(20.0), "20.000"},
        {kTempo, vantrel::tempoValueFromBpm(1000.0), "1000.000"},
        {kSmoothing, 0.03f, "3 %"},
        {kSmoothing, 1.0f, "100 %"},
        {kSmoothing, 1.5f, "150 %"},
        {kSmoothing, -0.1f, "-10 %"},
        {kA0, 0.5f, "0.500"},
        {kB2, -2.25f, "-2.250"},
        {kA1, kInf, "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(display(c.index, c.value), c.text) << c.index << " " << c.value;
}

TEST_F(Parameters, TempoZeroWithoutTimeInfoShows39) {
    plugin.host.clearCanDo();
    create();
    EXPECT_EQ(display(kTempo, 0.0f), "39.000");
}

TEST_F(Parameters, StoredUnclampedAndOutOfRangeIgnored) {
    create();
    for (float value : {-7.5f, 2.0f, 1e30f}) {
        set(kSmoothing, value);
        EXPECT_EQ(get(kSmoothing), value);
    }
    set(kRate, 0.7f);
    set(kNumParams, 0.1f);
    set(-1, 0.2f);
    EXPECT_EQ(get(kRate), 0.7f);
    EXPECT_EQ(get(kNumParams), 0.7f) << "out-of-range reads give the rate";
    EXPECT_EQ(get(-1), 0.7f);
    EXPECT_EQ(get(kSmoothing), 1e30f);
    set(kA2, kNaN);
    EXPECT_TRUE(std::isnan(get(kA2)));
}

TEST_F(Parameters, NamesAndLabels) {
    create();
    const char* names[kNumParams] = {"tempo rate", " tempo ", " smooth ", "   ", "   ", "   ", "   ", "   "};
    const char* labels[kNumParams] = {"cycles/beat", " bpm ", "% of cycle", "   ", "   ", "   ", "   ", "   "};
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(plugin.text(effGetParamName, i), names[i]);
        EXPECT_EQ(plugin.text(effGetParamLabel, i), labels[i]);
    }
    EXPECT_EQ(plugin.dispatch(effCanBeAutomated, kB2), 1);
}

TEST_F(Parameters, OutOfRangeTextQueriesLeaveTheBufferAlone) {
    create();
    for (VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
        for (VstInt32 index : {VstInt32(kNumParams), -1, 1000}) {
            char buffer[8] = "keep";
            plugin.dispatch(opcode, index, 0, buffer);
            EXPECT_STREQ(buffer, "keep") << opcode << " " << index;
        }
    }
}

TEST_F(Parameters, DisplayTextsAreBounded) {
    create();
    // An absurd host value would print hundreds of digits; the host sees at
    // most kVstMaxParamStrLen bytes, terminator included.
    for (VstInt32 index : {kTempo, kSmoothing, kA0}) {
        set(index, 3e38f);
        char buffer[128];
        std::memset(buffer, '#', sizeof buffer);
        plugin.dispatch(effGetParamDisplay, index, 0, buffer);
        EXPECT_EQ(std::strlen(buffer), kVstMaxParamStrLen - 1) << index;
        EXPECT_EQ(buffer[kVstMaxParamStrLen], '#') << index;
    }
}

TEST(RateIndex, Table) {
    struct Case {
        float value;
        int index;
    };
    const Case cases[] = {{-0.5f, 0},
                          {0.0f, 0},
                          {kNaN, 0},
                          {0.0433f, 1},
                          {0.333f, 7},
                          {0.5f, 11},
                          {0.99f, 22},
                          {0.996f, 23},
                          {1.0f, 23},
                          {1.5f, 23},
                          {kInf, 23},
                          {-kInf, 0},
                          {0.0432f, 0},
                          {22.0f / 23.1f + 1e-6f, 22},
                          {23.0f / 23.1f - 1e-6f, 22}};
    for (const Case& c : cases) EXPECT_EQ(rateIndex(c.value), c.index) << c.value;
}

TEST(SyncRates, Entries) {
    const char* labels[kNumSyncRates] = {"1/6", "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                         "2",   "3",   "4",   "5",   "6",   "7",   "8",   "12",
                                         "16",  "24",  "32",  "48",  "64",  "96",  "333", "infinity"};
    const double factors[kNumSyncRates] = {0.1666666716337204,
                                           0.20000000298023224,
                                           0.25,
                                           0.3333333432674408,
                                           0.5,
                                           0.6666666865348816,
                                           0.75,
                                           1,
                                           2,
                                           3,
                                           4,
                                           5,
                                           6,
                                           7,
                                           8,
                                           12,
                                           16,
                                           24,
                                           32,
                                           48,
                                           64,
                                           96,
                                           333,
                                           3000};
    for (int i = 0; i < kNumSyncRates; ++i) {
        EXPECT_STREQ(vantrel::kSyncRates[i].label, labels[i]);
        EXPECT_EQ(double(vantrel::kSyncRates[i].factor), factors[i]) << i;
        EXPECT_STREQ(vantrel::rateLabelFor(vantrel::rateValueForIndex(i)), labels[i]) << i;
    }
}

}  // namespace
