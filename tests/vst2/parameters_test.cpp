// What only the linked adaptor shows of its parameters (the rest, written
// once for every harness, is parameters_cases.cpp): the engine's tempo after
// the host's answers at construction, and the rate table's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/sync_rate_table.h"
#include "plugin_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class LinkedParameters : public ::testing::Test {
protected:
    void create() {
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
    }
    float get(VstInt32 index) { return plugin.effect->getParameter(plugin.effect, index); }
    PluginUnderTest plugin;
};

TEST_F(LinkedParameters, DefaultsWithoutAHostTempo) {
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
        EXPECT_FLOAT_EQ(p.engine().beatsPerSecond(), float(vantrel::kFallbackTempoBpm / 60.0)) << c.what;
    }
}

TEST_F(LinkedParameters, HostTempoAtConstruction) {
    plugin.host.tempoAt = 1280000;
    plugin.host.setCanDo("sendVstTimeInfo", -1);
    create();
    EXPECT_TRUE(plugin.engine().hostProvidesTempo());
    EXPECT_EQ(get(kTempo), 0.0f);
    EXPECT_FLOAT_EQ(plugin.engine().beatsPerSecond(), 128.0f / 60.0f);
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
