// The eight parameters through the shipped DLL: defaults with and without a
// usable host tempo, names, labels, display texts, the rate table, the index
// rules of the record entries, and the bound on every text answer.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "tests/support/host_values.h"
#include "tests/windows/plugin_kind.h"

using vantrel::testhost::HostCall;
using vantrel::testhost::TestHost;
using vantrel::testhost::TextAnswer;
using vantrel::testsupport::rateValue;
using vantrel::testsupport::tempoValue;
using vantrel::wintest::answerAsTimeInfoHost;
using vantrel::wintest::expectWholeText;
using vantrel::wintest::loadAndOpen;

namespace {

constexpr std::size_t kParameterTextBound = 32;  // bytes, terminator included
// The tempo parameter holds a scaled value, not bpm. This constant has to stand above the case
// tables, because they copy it while the file's globals are initialised from top to bottom.
const float kTempo120 = tempoValue(120.0);
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// One kind of host and the tempo default it must lead to. The name also becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct DefaultsCase {
    const char* name;
    bool asksHost;          // the host has an answer for "sendVstTimeInfo"
    VstIntPtr sendsAnswer;  // its answer
    VstIntPtr tempoAt;      // bpm * 10000 at position 0
    float tempo;            // kTempo right after main
    const char* tempoDisplay;
};

// The default is 0, shown as "auto", only if the host says it sends time and also reports a tempo
// above zero; otherwise it is 120 bpm. With 128 bpm the parameter is still 0, since the host's
// tempo is followed and not copied.
const DefaultsCase kDefaultsCases[] = {
    {"HostTempo120", true, 1, 1200000, 0.0f, "auto"},
    {"HostTempo128", true, 1, 1280000, 0.0f, "auto"},
    {"HostSendsButNoTempo", true, 1, 0, kTempo120, "120.000"},
    {"HostSendsNegativeTempo", true, 1, -1200000, kTempo120, "120.000"},
    {"HostDoesNotSend", true, 0, 1200000, kTempo120, "120.000"},
    {"HostDoesNotKnowTheText", false, 0, 1200000, kTempo120, "120.000"},
    // Any non-zero reply counts as "sends", -1 included, as hosts expect.
    {"HostAnswersMinusOne", true, -1, 1200000, 0.0f, "auto"},
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as the struct.
// Without it a failure would print the case as raw bytes.
void PrintTo(const DefaultsCase& d, std::ostream* os) { *os << d.name; }

class DllDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(DllDefaults, RightAfterMain) {
    const DefaultsCase& d = GetParam();
    TestHost host;
    // Leaving the entry out is not the same as answering 0: it stands for a host that does not
    // recognise the text. Both answers must be in place before loadAndOpen, because the plug-in
    // asks while it is being built.
    if (d.asksHost) host.canDoAnswers["sendVstTimeInfo"] = d.sendsAnswer;
    host.tempoAtAnswer = d.tempoAt;
    ASSERT_NE(loadAndOpen(host), nullptr);

    const float expected[8] = {0.333f, d.tempo, 0.03f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (VstInt32 i = 0; i < 8; ++i) EXPECT_EQ(host.getParameter(i), expected[i]) << "parameter " << i;
    const std::string displays[8] = {"1", d.tempoDisplay, "3 %", "0.500", "0.500", "0.500", "0.500", "0.500"};
    for (VstInt32 i = 0; i < 8; ++i) {
        SCOPED_TRACE("display " + std::to_string(i));
        expectWholeText(host.text(effGetParamDisplay, i), displays[i]);
    }
    expectWholeText(host.text(effGetProgramName), "with motors");

    // The capability is asked once; the tempo only of a host that sends time.
    const auto asked = host.callsWithOpcode(audioMasterCanDo);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "sendVstTimeInfo");
    const auto tempoCalls = host.callsWithOpcode(audioMasterTempoAt);
    if (d.sendsAnswer != 0) {
        ASSERT_EQ(tempoCalls.size(), 1u);
        // The tempo is asked for at position 0, the place that tempoAt in the table describes.
        EXPECT_EQ(tempoCalls[0].value, 0);
    } else {
        EXPECT_TRUE(tempoCalls.empty());
    }
    // Building the defaults must neither request a time record nor report parameter changes to the
    // host as automation.
    EXPECT_TRUE(host.callsWithOpcode(audioMasterGetTime).empty());
    EXPECT_TRUE(host.callsWithOpcode(audioMasterAutomate).empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, DllDefaults, ::testing::ValuesIn(kDefaultsCases),
                         [](const ::testing::TestParamInfo<DefaultsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DllParameters, NamesAndLabels) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    // The blanks belong to the texts. The five coefficients answer three spaces, not an empty
    // string, so trimming or skipping them would fail here.
    const char* const names[8] = {"tempo rate", " tempo ", " smooth ", "   ", "   ", "   ", "   ", "   "};
    const char* const labels[8] = {"cycles/beat", " bpm ", "% of cycle", "   ", "   ", "   ", "   ", "   "};
    for (VstInt32 i = 0; i < 8; ++i) {
        SCOPED_TRACE("parameter " + std::to_string(i));
        expectWholeText(host.text(effGetParamName, i), names[i]);
        expectWholeText(host.text(effGetParamLabel, i), labels[i]);
    }
}

TEST(DllParameters, TextQueriesOutsideTheIndexRangeWriteNothing) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    for (VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
        for (VstInt32 index : {8, 9, -1, 1000, INT_MIN, INT_MAX}) {
            // Zero bytes touched means that not even a terminator is written, so the host's buffer
            // keeps its old content. Index 8 is the first one past the eight parameters.
            EXPECT_EQ(host.text(opcode, index).bytesTouched, 0u) << "opcode " << opcode << " index " << index;
        }
    }
}

struct DisplayCase {
    VstInt32 index;
    float value;
    // Needed because one stored value can have two texts: tempo 0 reads "auto" if the host sends
    // time and "39.000" if it does not.
    bool timeInfoHost;
    const char* text;
};

// Rate values below the table, and NaN, fall to the first entry; those above fall to the last.
// That last entry is narrow: 0.99 still reads "333" and 0.996 already "infinity". The other
// parameters are not clamped for display, so smoothing 1.5 reads "150 %" and -0.1 reads "-10 %".
// Negative zero counts as tempo 0.
const DisplayCase kDisplayCases[] = {
    {0, 0.0f, true, "1/6"},
    {0, -0.5f, true, "1/6"},
    {0, -1e30f, true, "1/6"},
    {0, -kInf, true, "1/6"},
    {0, kNaN, true, "1/6"},
    {0, 0.0433f, true, "1/5"},
    {0, 0.25f, true, "2/3"},
    {0, 0.333f, true, "1"},
    {0, 0.5f, true, "5"},
    {0, 0.99f, true, "333"},
    {0, 0.996f, true, "infinity"},
    {0, 1.0f, true, "infinity"},
    {0, 1.5f, true, "infinity"},
    {0, 1e30f, true, "infinity"},
    {0, kInf, true, "infinity"},
    {1, 0.0f, true, "auto"},
    {1, -0.0f, true, "auto"},
    {1, 0.0f, false, "39.000"},
    {1, kTempo120, true, "120.000"},
    {1, kTempo120, false, "120.000"},
    {1, 1.0f, true, "480.000"},
    {1, tempoValue(20.0), true, "20.000"},
    {1, tempoValue(1000.0), true, "1000.000"},
    {2, 0.03f, true, "3 %"},
    {2, 0.0f, true, "0 %"},
    {2, 1.0f, true, "100 %"},
    {2, 1.5f, true, "150 %"},
    {2, -0.1f, true, "-10 %"},
    {3, 0.5f, true, "0.500"},
    {4, 0.0f, true, "0.000"},
    {5, 1.0f, true, "1.000"},
    {6, -0.25f, true, "-0.250"},
    {7, 1.5f, true, "1.500"},
};

TEST(DllParameters, DisplayTexts) {
    // Whether the host sends time is asked once, during main, so one instance cannot serve both
    // kinds of row.
    TestHost timeHost, plainHost;
    answerAsTimeInfoHost(timeHost);
    ASSERT_NE(loadAndOpen(timeHost), nullptr);
    ASSERT_NE(loadAndOpen(plainHost), nullptr);
    for (const DisplayCase& d : kDisplayCases) {
        SCOPED_TRACE("parameter " + std::to_string(d.index) + " value " + std::to_string(d.value) +
                     (d.timeInfoHost ? " (host sends time)" : " (host sends no time)"));
        TestHost& host = d.timeInfoHost ? timeHost : plainHost;
        // Each row sets its value just before reading the text, so the rows can share an instance
        // and stand in any order.
        host.setParameter(d.index, d.value);
        expectWholeText(host.text(effGetParamDisplay, d.index), d.text);
    }
}

TEST(DllParameters, RateTableLabels) {
    // The position in this list is the rate's table index, so the order matters as much as the
    // texts.
    const char* const labels[24] = {"1/6", "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                    "2",   "3",   "4",   "5",   "6",   "7",   "8",   "12",
                                    "16",  "24",  "32",  "48",  "64",  "96",  "333", "infinity"};
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    for (int k = 0; k < 24; ++k) {
        // The middle of entry k's range; the last entry's range ends at 1.
        const float value = k < 23 ? rateValue(k) : 0.998f;
        host.setParameter(kRate, value);
        expectWholeText(host.text(effGetParamDisplay, 0), labels[k]);
    }
}

TEST(DllParameters, ValuesAreStoredAsTheyCome) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    // Nothing is clamped or rounded: values outside 0 to 1 and infinity come back bit for bit
    // equal in value. 1e-40 is a subnormal float and would read back as 0 if it were flushed on
    // the way.
    for (float value : {1.5f, -3.0f, 1e30f, -kInf, 1e-40f, 0.123456f}) {
        for (VstInt32 i = 0; i < 8; ++i) {
            host.setParameter(i, value);
            EXPECT_EQ(host.getParameter(i), value) << "parameter " << i;
        }
    }
    // NaN needs its own check, since it compares unequal even to itself and EXPECT_EQ would fail
    // on a correct answer.
    host.setParameter(kA1, kNaN);
    EXPECT_TRUE(std::isnan(host.getParameter(kA1)));
}

TEST(DllParameters, OutOfRangeIndicesReadTheRateAndSetNothing) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    // All eight values differ, and none is the 0.05 written below, so a misdirected read or write
    // shows which parameter it hit.
    const float values[8] = {0.7f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.8f, 0.9f};
    for (VstInt32 i = 0; i < 8; ++i) host.setParameter(i, values[i]);
    // Any index outside 0 to 7 reads parameter 0, hence 0.7 throughout. Writes do not follow that
    // rule: they are dropped, and the rate must not become 0.05.
    for (VstInt32 index : {0, 8, 9, -1, 1000, INT_MIN, INT_MAX}) EXPECT_EQ(host.getParameter(index), 0.7f) << index;
    for (VstInt32 index : {8, -1, 1000, INT_MIN, INT_MAX}) host.setParameter(index, 0.05f);
    for (VstInt32 i = 0; i < 8; ++i) EXPECT_EQ(host.getParameter(i), values[i]) << "parameter " << i;
}

// Absurd values make long numbers; a text answer never exceeds the bound.
TEST(DllParameters, DisplaysStayWithinTheBoundForAnyValue) {
    TestHost timeHost, plainHost;
    answerAsTimeInfoHost(timeHost);
    ASSERT_NE(loadAndOpen(timeHost), nullptr);
    ASSERT_NE(loadAndOpen(plainHost), nullptr);
    const float values[] = {1e30f, -1e30f, FLT_MAX, -FLT_MAX, kInf, -kInf, kNaN, 1e-30f, -1e-30f, 1e10f};
    // Both kinds of host are run because the tempo display takes a different path depending on
    // whether the host sends time.
    for (TestHost* host : {&timeHost, &plainHost}) {
        for (VstInt32 i = 0; i < 8; ++i) {
            for (float value : values) {
                SCOPED_TRACE("parameter " + std::to_string(i) + " value " + std::to_string(value));
                host->setParameter(i, value);
                const TextAnswer answer = host->text(effGetParamDisplay, i);
                EXPECT_TRUE(answer.terminated);
                // Bytes touched covers everything written to the buffer, even past the terminator,
                // while the text length covers only what a host would read; both must fit the
                // bound.
                EXPECT_LE(answer.bytesTouched, kParameterTextBound);
                EXPECT_LE(answer.text.size() + 1, kParameterTextBound);
                // Infinity and NaN must still give some text, not an empty display.
                EXPECT_FALSE(answer.text.empty());
            }
        }
    }
    // Texts that are longer than the bound are cut to its 31 characters.
    struct Long {
        VstInt32 index;
        float value;
    };
    // Each of these needs more than 31 characters. Smoothing 1e30 is 1e32 percent, 33 digits
    // before the sign, and FLT_MAX has 39 digits before the decimal point.
    for (const Long& l : {Long{2, 1e30f}, Long{1, 1e30f}, Long{3, -FLT_MAX}, Long{7, FLT_MAX}}) {
        timeHost.setParameter(l.index, l.value);
        const TextAnswer answer = timeHost.text(effGetParamDisplay, l.index);
        EXPECT_EQ(answer.text.size(), kParameterTextBound - 1) << "parameter " << l.index;
        // Exactly 32 bytes: the 31 characters kept and the terminator in the last place.
        EXPECT_EQ(answer.bytesTouched, kParameterTextBound) << "parameter " << l.index;
    }
}

}  // namespace
