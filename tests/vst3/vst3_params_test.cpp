// The parameters through the edit controller: their infos (the rate a list
// of its 24 entries, the coefficients read-only), the texts both ways as
// every format shows them, plain values, and which values the host may set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/parameters.h"
#include "engine/sync_rate_table.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

std::string utf8(const TChar* text) {
    char out[512];
    copyUtf16ToUtf8(out, text, sizeof out, kString128Size);
    return out;
}

class Vst3Params : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(instance.ok()) << Module::shared().error(); }
    std::string text(ParamID id, double normalized) {
        String128 s;
        for (TChar& c : s) c = u'#';
        if (instance.controller->getParamStringByValue(id, normalized, s) != kResultOk) return "<refused>";
        return utf8(s);
    }
    bool parse(ParamID id, const char* typed, double& normalized) {
        String128 s;
        copyUtf8ToUtf16(s, typed, kString128Size);
        return instance.controller->getParamValueByString(id, s, normalized) == kResultOk;
    }
    Instance instance{kKinds[0].classId};
};

TEST_F(Vst3Params, InfosIdsTitlesFlagsStepsDefaults) {
    IEditController& c = *instance.controller;
    ASSERT_EQ(c.getParameterCount(), 8);
    struct Expected {
        ParamID id;
        const char* title;
        const char* shortTitle;
        const char* units;
        int32_t steps;
        int32_t flags;
        double defaultNormalized;
    };
    constexpr int32_t kAuto = ParameterInfo::kCanAutomate, kRead = ParameterInfo::kIsReadOnly;
    const Expected expected[] = {
        {kRateId, "Rate", "tempo rate", "cycles/beat", 23, kAuto | ParameterInfo::kIsList, 7.0 / 23.0},
        {kTempoId, "Tempo", "tempo", "bpm", 0, kAuto, 0.0},
        {kSmoothingId, "Smoothing", "smooth", "% of cycle", 0, kAuto, double(vantrel::kDefaultSmoothing)},
        {10, "a0", "a0", "", 0, kRead, 0.5},
        {11, "a1", "a1", "", 0, kRead, 0.5},
        {12, "a2", "a2", "", 0, kRead, 0.5},
        {13, "b1", "b1", "", 0, kRead, 0.5},
        {14, "b2", "b2", "", 0, kRead, 0.5},
    };
    for (int32_t i = 0; i < 8; ++i) {
        ParameterInfo info;
        ASSERT_EQ(c.getParameterInfo(i, info), kResultOk);
        const Expected& e = expected[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(utf8(info.title), e.title);
        EXPECT_EQ(utf8(info.shortTitle), e.shortTitle);
        EXPECT_EQ(utf8(info.units), e.units);
        EXPECT_EQ(info.stepCount, e.steps);
        EXPECT_EQ(info.flags, e.flags);
        EXPECT_EQ(info.unitId, kRootUnitId);
        EXPECT_NEAR(info.defaultNormalizedValue, e.defaultNormalized, 1e-7);
        EXPECT_NEAR(c.getParamNormalized(e.id), e.defaultNormalized, 1e-7) << "starts at its default";
    }
    ParameterInfo info;
    EXPECT_NE(c.getParameterInfo(8, info), kResultOk);
    EXPECT_NE(c.getParameterInfo(-1, info), kResultOk);
}

TEST_F(Vst3Params, DisplayTextsAsInTheOtherFormats) {
    struct Case {
        ParamID id;
        double normalized;
        const char* shown;
    };
    for (const Case& t : {Case{kRateId, 0.0, "1/6"}, Case{kRateId, 2.0 / 23.0, "1/4"}, Case{kRateId, 1.0, "infinity"},
                          Case{kTempoId, 0.0, "auto"}, Case{kTempoId, vantrel::tempoValueFromBpm(120.0), "120.000"},
                          Case{kTempoId, 1.0, "480.000"}, Case{kSmoothingId, 0.03, "3 %"},
                          Case{kCoefficientIds[0], 0.5, "0.500"}, Case{kCoefficientIds[4], 0.25, "0.250"}}) {
        EXPECT_EQ(text(t.id, t.normalized), t.shown) << t.id << " at " << t.normalized;
    }
    EXPECT_EQ(text(99, 0.5), "<refused>");
}

TEST_F(Vst3Params, EveryRateEntryIsAListItemThatRoundTrips) {
    for (int entry = 0; entry < vantrel::kNumSyncRates; ++entry) {
        const double normalized = entry / 23.0;
        const std::string shown = text(kRateId, normalized);
        EXPECT_EQ(shown, vantrel::kSyncRates[entry].label);
        double back = -1.0;
        ASSERT_TRUE(parse(kRateId, shown.c_str(), back)) << shown;
        EXPECT_DOUBLE_EQ(back, normalized) << shown;
        EXPECT_DOUBLE_EQ(instance.controller->normalizedParamToPlain(kRateId, normalized), entry);
        EXPECT_DOUBLE_EQ(instance.controller->plainParamToNormalized(kRateId, entry), normalized);
    }
}

TEST_F(Vst3Params, TypedTexts) {
    struct Case {
        ParamID id;
        const char* typed;
        bool accepted;
        const char* shownAfter;
    };
    for (const Case& t :
         {Case{kTempoId, "120", true, "120.000"}, Case{kTempoId, " 95.5 bpm", true, "95.500"},
          Case{kTempoId, "auto", true, "auto"}, Case{kTempoId, "1000", true, "480.000"},
          Case{kTempoId, "0", false, nullptr}, Case{kTempoId, "fast", false, nullptr},
          Case{kRateId, "1/4", true, "1/4"}, Case{kRateId, " 16 ", true, "16"}, Case{kRateId, "1/7", false, nullptr},
          Case{kRateId, "", false, nullptr}, Case{kSmoothingId, "25 %", true, "25 %"},
          Case{kSmoothingId, "250", true, "100 %"}, Case{kSmoothingId, "nan", false, nullptr},
          Case{kCoefficientIds[1], "0.125", true, "0.125"}}) {
        double value = -7.0;
        EXPECT_EQ(parse(t.id, t.typed, value), t.accepted) << '"' << t.typed << '"';
        if (t.accepted) {
            EXPECT_EQ(text(t.id, value), t.shownAfter) << '"' << t.typed << '"';
        } else {
            EXPECT_EQ(value, -7.0) << "untouched for \"" << t.typed << '"';
        }
    }
    double value = 0.0;
    EXPECT_FALSE(parse(99, "1", value));
    EXPECT_NE(instance.controller->getParamValueByString(kTempoId, nullptr, value), kResultOk);
}

TEST_F(Vst3Params, PlainValues) {
    IEditController& c = *instance.controller;
    EXPECT_NEAR(c.normalizedParamToPlain(kTempoId, vantrel::tempoValueFromBpm(90.0)), 90.0, 1e-4);
    EXPECT_NEAR(c.plainParamToNormalized(kTempoId, 90.0), vantrel::tempoValueFromBpm(90.0), 1e-7);
    EXPECT_NEAR(c.normalizedParamToPlain(kSmoothingId, 0.25), 25.0, 1e-5);
    EXPECT_NEAR(c.normalizedParamToPlain(kCoefficientIds[2], 0.75), 0.75, 1e-7);
}

TEST_F(Vst3Params, HostSetsAutomatableValuesOnly) {
    IEditController& c = *instance.controller;
    EXPECT_EQ(c.setParamNormalized(kSmoothingId, 0.25), kResultOk);
    EXPECT_NEAR(c.getParamNormalized(kSmoothingId), 0.25, 1e-7);
    EXPECT_EQ(c.setParamNormalized(kSmoothingId, 3.0), kResultOk);
    EXPECT_EQ(c.getParamNormalized(kSmoothingId), 1.0) << "kept inside the range";
    EXPECT_EQ(c.setParamNormalized(kRateId, 5.0 / 23.0), kResultOk);
    EXPECT_DOUBLE_EQ(c.getParamNormalized(kRateId), 5.0 / 23.0);
    c.setParamNormalized(kCoefficientIds[0], 0.9);
    EXPECT_EQ(c.getParamNormalized(kCoefficientIds[0]), 0.5) << "the coefficients are the effect's own";
    c.setParamNormalized(kTempoId, std::nan(""));
    EXPECT_EQ(c.getParamNormalized(kTempoId), 0.0) << "NaN dropped";
    EXPECT_NE(c.setParamNormalized(99, 0.5), kResultOk);
}

}  // namespace
