// The eight parameters through clap.params: ids, names, flags, ranges and
// defaults, and the display texts both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "plugins/clap/param_table.h"
#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"
#include "tests/support/host_values.h"

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;

class ClapParams : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(instance.plugin(), nullptr) << ClapFile::shared().error();
        params = instance.params();
        ASSERT_NE(params, nullptr);
    }
    std::string text(clap::Id id, double value) {
        char buffer[64] = "unchanged";
        if (!params->value_to_text(instance.plugin(), id, value, buffer, sizeof buffer)) return "<false>";
        return buffer;
    }
    bool parse(clap::Id id, const char* typed, double* value) {
        return params->text_to_value(instance.plugin(), id, typed, value);
    }
    Host host;
    Instance instance{host, kStereoId.c_str()};
    const clap::PluginParams* params = nullptr;
};

TEST_F(ClapParams, EnumerationIdsNamesFlagsRangesDefaults) {
    struct Expected {
        clap::Id id;
        const char* name;
        bool readOnly;
        double defaultValue;
    };
    const Expected expected[kNumParams] = {
        {kRateId, "Rate", false, vantrel::kDefaultRate},
        {kTempoId, "Tempo", false, 0.0},
        {kSmoothingId, "Smoothing", false, vantrel::kDefaultSmoothing},
        {kA0Id, "a0", true, vantrel::kDefaultCoefficient},
        {kA1Id, "a1", true, vantrel::kDefaultCoefficient},
        {kA2Id, "a2", true, vantrel::kDefaultCoefficient},
        {kB1Id, "b1", true, vantrel::kDefaultCoefficient},
        {kB2Id, "b2", true, vantrel::kDefaultCoefficient},
    };
    ASSERT_EQ(params->count(instance.plugin()), uint32_t(kNumParams));
    for (uint32_t i = 0; i < uint32_t(kNumParams); ++i) {
        clap::ParamInfo info;
        ASSERT_TRUE(params->get_info(instance.plugin(), i, &info));
        const Expected& e = expected[i];
        EXPECT_EQ(info.id, e.id) << i;
        EXPECT_STREQ(info.name, e.name);
        EXPECT_EQ((info.flags & clap::kParamIsReadonly) != 0, e.readOnly) << e.name;
        EXPECT_EQ((info.flags & clap::kParamIsAutomatable) != 0, !e.readOnly) << e.name;
        EXPECT_EQ(info.min_value, 0.0);
        EXPECT_EQ(info.max_value, 1.0);
        EXPECT_FLOAT_EQ(float(info.default_value), float(e.defaultValue)) << e.name;
        EXPECT_FLOAT_EQ(float(instance.value(e.id)), float(e.defaultValue)) << e.name << " starts at its default";
    }
    clap::ParamInfo info;
    EXPECT_FALSE(params->get_info(instance.plugin(), kNumParams, &info));
    double v = 0.0;
    EXPECT_FALSE(params->get_value(instance.plugin(), 99, &v));
}

TEST_F(ClapParams, DisplayTextsAsInVst2) {
    struct Case {
        clap::Id id;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {kRateId, vantrel::testsupport::rateValue(2), "1/4"},
        {kRateId, 1.0, "infinity"},
        {kTempoId, 0.0, "auto"},
        {kTempoId, vantrel::testsupport::tempoValue(120.0), "120.000"},
        {kTempoId, 1.0, "480.000"},
        {kSmoothingId, 0.03, "3 %"},
        {kA0Id, 0.5, "0.500"},
        {kB2Id, 0.25, "0.250"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.id, c.value), c.text) << c.text;
    char small[4];
    EXPECT_TRUE(params->value_to_text(instance.plugin(), kTempoId, 1.0, small, sizeof small));
    EXPECT_STREQ(small, "480") << "cut to the host's buffer";
    EXPECT_EQ(text(99, 0.5), "<false>");
}

TEST_F(ClapParams, EveryRateLabelRoundTrips) {
    for (int i = 0; i < kNumSyncRates; ++i) {
        double value = -1.0;
        ASSERT_TRUE(parse(kRateId, vantrel::kSyncRates[i].label, &value)) << vantrel::kSyncRates[i].label;
        EXPECT_EQ(text(kRateId, value), vantrel::kSyncRates[i].label);
    }
}

TEST_F(ClapParams, TypedTexts) {
    struct Case {
        clap::Id id;
        const char* typed;
        bool accepted;
        const char* shownAfter;  // the display of the value it gave
    };
    const Case cases[] = {
        {kTempoId, "120", true, "120.000"},    {kTempoId, " 95.5 bpm", true, "95.500"},
        {kTempoId, "auto", true, "auto"},      {kTempoId, "1000", true, "480.000"},  // kept inside the range
        {kTempoId, "0", false, nullptr},       {kTempoId, "fast", false, nullptr},
        {kRateId, "1/4", true, "1/4"},         {kRateId, " 16 ", true, "16"},
        {kRateId, "1/7", false, nullptr},      {kRateId, "", false, nullptr},
        {kSmoothingId, "25 %", true, "25 %"},  {kSmoothingId, "250", true, "100 %"},
        {kSmoothingId, "nan", false, nullptr}, {kA1Id, "0.125", true, "0.125"},
        {kA1Id, "x", false, nullptr},
    };
    for (const Case& c : cases) {
        double value = -7.0;
        EXPECT_EQ(parse(c.id, c.typed, &value), c.accepted) << '"' << c.typed << '"';
        if (c.accepted)
            EXPECT_EQ(text(c.id, value), c.shownAfter) << '"' << c.typed << '"';
        else
            EXPECT_EQ(value, -7.0) << "untouched for \"" << c.typed << '"';
    }
    double value = 0.0;
    EXPECT_FALSE(parse(99, "1", &value));
    EXPECT_FALSE(parse(kTempoId, nullptr, &value));
}

TEST_F(ClapParams, FlushAppliesWritableValuesOnly) {
    instance.flushValue(kRateId, vantrel::testsupport::rateValue(7));
    instance.flushValue(kSmoothingId, 2.0);
    instance.flushValue(kA0Id, 0.125);
    instance.flushValue(kTempoId, std::nan(""));
    EXPECT_FLOAT_EQ(float(instance.value(kRateId)), vantrel::testsupport::rateValue(7));
    EXPECT_EQ(instance.value(kSmoothingId), 1.0) << "kept inside the range";
    EXPECT_EQ(instance.value(kA0Id), vantrel::kDefaultCoefficient) << "read-only to the host";
    EXPECT_EQ(instance.value(kTempoId), 0.0) << "NaN dropped";
}

}  // namespace
