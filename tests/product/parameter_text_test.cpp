#include "product/parameter_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "product/parameter_table.h"

namespace {

using vantrel::product::formatValue;
using vantrel::product::parseValue;

std::string display(int32_t index, double value, bool hostProvidesTempo = true) {
    char text[64] = "untouched";
    EXPECT_TRUE(formatValue(index, float(value), hostProvidesTempo, text, sizeof text));
    return text;
}

// Every display reads back as a value that shows the same text, with and
// without a host tempo: what a host or a user copies from a display can be
// typed back.
TEST(ParameterText, EveryDisplayReadsBackAsItself) {
    for (int32_t index = 0; index < kNumParams; ++index) {
        for (bool hostTempo : {true, false}) {
            for (int k = 0; k <= 200; ++k) {
                const double value = k / 200.0;
                const std::string text = display(index, value, hostTempo);
                double parsed = -1.0;
                ASSERT_TRUE(parseValue(index, text.c_str(), &parsed))
                    << vantrel::product::parameter(index).symbol << ": \"" << text << '"';
                EXPECT_EQ(display(index, parsed, hostTempo), text)
                    << vantrel::product::parameter(index).symbol << " at " << value;
            }
        }
    }
}

struct Typed {
    int32_t index;
    const char* text;
    const char* shows;  // the display of the value read; null: refused
};

class TypedText : public ::testing::TestWithParam<Typed> {};

// Texts as a user types them: as the displays show them, with blanks, or
// beyond the range (kept inside it); texts that name no value are refused
// and leave the value alone.
TEST_P(TypedText, ReadsAsTheDisplaysShow) {
    const Typed& c = GetParam();
    double value = -7.0;
    const bool read = parseValue(c.index, c.text, &value);
    if (!c.shows) {
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(value, -7.0) << c.text;
        return;
    }
    ASSERT_TRUE(read) << c.text;
    EXPECT_GE(value, vantrel::product::parameter(c.index).minValue) << c.text;
    EXPECT_LE(value, vantrel::product::parameter(c.index).maxValue) << c.text;
    EXPECT_EQ(display(c.index, value), c.shows) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedText,
    ::testing::Values(Typed{kRate, "1/4", "1/4"}, Typed{kRate, " infinity ", "infinity"}, Typed{kRate, "1", "1"},
                      Typed{kRate, "1/7", nullptr}, Typed{kRate, "0.25", nullptr}, Typed{kRate, "", nullptr},
                      Typed{kTempo, "120", "120.000"}, Typed{kTempo, "120.000", "120.000"},
                      Typed{kTempo, "95.5 bpm", "95.500"}, Typed{kTempo, "auto", "auto"},
                      Typed{kTempo, " auto ", "auto"}, Typed{kTempo, "39", "auto"}, Typed{kTempo, "1000", "480.000"},
                      Typed{kTempo, "20", "auto"}, Typed{kTempo, "0", nullptr}, Typed{kTempo, "fast", nullptr},
                      Typed{kSmoothing, "25 %", "25 %"}, Typed{kSmoothing, "25", "25 %"},
                      Typed{kSmoothing, "250", "100 %"}, Typed{kSmoothing, "-5", "0 %"},
                      Typed{kSmoothing, "nan", nullptr}, Typed{kA0, "0.125", "0.125"}, Typed{kB2, "2", "1.000"},
                      Typed{kB1, "inf", nullptr}, Typed{kA1, "x", nullptr}));

TEST(ParameterText, TheTempoZeroShowsItsBpmWithoutAHostTempo) {
    EXPECT_EQ(display(kTempo, 0.0, true), "auto");
    EXPECT_EQ(display(kTempo, 0.0, false), "39.000");
}

TEST(ParameterText, RefusesIndicesOutOfRangeAndMissingBuffers) {
    char text[16] = "untouched";
    double value = 0.5;
    for (int32_t index : {-1, int32_t(kNumParams)}) {
        EXPECT_FALSE(formatValue(index, 0.5f, true, text, sizeof text));
        EXPECT_STREQ(text, "untouched");
        EXPECT_FALSE(parseValue(index, "0.5", &value));
        EXPECT_EQ(value, 0.5);
    }
    EXPECT_FALSE(formatValue(kRate, 0.5f, true, nullptr, 16));
    EXPECT_FALSE(formatValue(kRate, 0.5f, true, text, 0));
    EXPECT_FALSE(parseValue(kRate, nullptr, &value));
    EXPECT_FALSE(parseValue(kRate, "1/4", nullptr));
}

TEST(ParameterText, StaysInsideASmallBuffer) {
    char text[6] = "xxxxx";
    ASSERT_TRUE(formatValue(kRate, 1.0f, true, text, 4));
    EXPECT_STREQ(text, "inf");
    EXPECT_EQ(text[4], 'x');
}

}  // namespace
