#include "product/tempo_text.h"

#include "engine/parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vantrel::product::TypedTempoResult;

// The tempo parameter's value for bpm, from the mapping's two ends.
constexpr float tempoValue(double bpm) {
    return float((bpm - double(vantrel::kTempoMinBpm)) / (double(vantrel::kTempoMaxBpm) - vantrel::kTempoMinBpm));
}

struct ParseCase {
    const char* text;
    TypedTempoResult result;
    float value;  // for accepted texts
};

class TypedTempoTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TypedTempoTest, ReadsTheFirstNumber) {
    const ParseCase& c = GetParam();
    const vantrel::product::TypedTempo typed = vantrel::product::parseTypedTempo(c.text);
    ASSERT_EQ(typed.result, c.result) << '"' << c.text << '"';
    if (c.result == TypedTempoResult::kAccepted) {
        EXPECT_FLOAT_EQ(typed.value, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTempoTest,
    ::testing::Values(
        ParseCase{"120", TypedTempoResult::kAccepted, tempoValue(120)},
        ParseCase{"-120", TypedTempoResult::kAccepted, tempoValue(120)},
        ParseCase{"120abc", TypedTempoResult::kAccepted, tempoValue(120)},
        ParseCase{"  120.000  bpm", TypedTempoResult::kAccepted, tempoValue(120)},
        ParseCase{"39", TypedTempoResult::kAccepted, 0.0f}, ParseCase{"480", TypedTempoResult::kAccepted, 1.0f},
        ParseCase{"20", TypedTempoResult::kAccepted, tempoValue(20)},
        ParseCase{"1000", TypedTempoResult::kAccepted, tempoValue(1000)},
        ParseCase{"abc", TypedTempoResult::kNoNumber, 0}, ParseCase{"", TypedTempoResult::kNoNumber, 0},
        ParseCase{"   ", TypedTempoResult::kNoNumber, 0}, ParseCase{"auto", TypedTempoResult::kNoNumber, 0},
        ParseCase{"nan", TypedTempoResult::kNoNumber, 0}, ParseCase{"inf", TypedTempoResult::kNoNumber, 0},
        ParseCase{"1e999", TypedTempoResult::kNoNumber, 0}, ParseCase{"0", TypedTempoResult::kZero, 0},
        ParseCase{"-0", TypedTempoResult::kZero, 0}, ParseCase{"0.0", TypedTempoResult::kZero, 0},
        ParseCase{"0bpm", TypedTempoResult::kZero, 0}));

TEST(TypedTempo, ThirtyNineIsExactlyZero) { EXPECT_EQ(vantrel::product::parseTypedTempo("39").value, 0.0f); }

struct FormatCase {
    float value;
    bool hostSendsTimeInfo;
    const char* text;
};

class TempoTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TempoTextTest, Formats) {
    const FormatCase& c = GetParam();
    char text[256];
    std::memset(text, 'x', sizeof text);
    vantrel::product::formatTempoText(c.value, c.hostSendsTimeInfo, text, sizeof text);
    EXPECT_STREQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, TempoTextTest,
                         ::testing::Values(FormatCase{0.0f, true, "auto"}, FormatCase{-0.0f, true, "auto"},
                                           FormatCase{0.0f, false, "39.000  bpm"},
                                           FormatCase{tempoValue(120), true, "120.000  bpm"},
                                           FormatCase{0.5f, true, "259.500  bpm"},
                                           FormatCase{1.0f, false, "480.000  bpm"},
                                           FormatCase{tempoValue(20), true, "20.000  bpm"},
                                           FormatCase{tempoValue(1000), true, "1000.000  bpm"}));

TEST(TempoText, StaysInsideASmallBuffer) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    vantrel::product::formatTempoText(1e30f, true, text, 6);
    EXPECT_EQ(std::strlen(text), 5u);
    EXPECT_EQ(text[6], 'x');
}

}  // namespace
