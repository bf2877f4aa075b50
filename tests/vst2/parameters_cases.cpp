// The eight parameters as a host sees them, written once for every harness
// (tests/support/plugin_session.h): defaults with and without a usable host
// tempo, names, labels, display texts, the rate table, the index rules of the
// record entries, and the bound on every text answer.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "tests/support/host_values.h"
#include "tests/support/plugin_session.h"
#include "tests/support/variant_identity.h"

namespace {

using namespace vantrel::testsupport;

constexpr std::size_t kParameterTextBound = 32;  // bytes, terminator included
const float kTempo120 = tempoValue(120.0);
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A session under a host that sends its time (HostAnswers' defaults: every
// capability answered yes, 120 bpm), or under one that knows nothing.
std::unique_ptr<PluginSession> openUnder(bool sendsTime) {
    HostAnswers answers;
    if (!sendsTime) {
        answers.canDo = 0;
        answers.tempoAt = 0;
    }
    std::unique_ptr<PluginSession> session = makeSession();
    if (!session->open(answers)) {
        ADD_FAILURE() << "main gave no record";
        return nullptr;
    }
    return session;
}

struct DefaultsCase {
    const char* name;
    VstIntPtr sendsAnswer;  // the host's answer to "sendVstTimeInfo"
    VstIntPtr tempoAt;      // bpm * 10000 at position 0
    float tempo;            // kTempo right after main
    const char* tempoDisplay;
};

const DefaultsCase kDefaultsCases[] = {
    {"HostTempo120", 1, 1200000, 0.0f, "auto"},
    {"HostTempo128", 1, 1280000, 0.0f, "auto"},
    {"HostSendsButNoTempo", 1, 0, kTempo120, "120.000"},
    {"HostSendsNegativeTempo", 1, -1200000, kTempo120, "120.000"},
    {"HostSendsATinyNegativeTempo", 1, -5, kTempo120, "120.000"},
    // A host that does not send time, or knows nothing of the text: both answer 0.
    {"HostDoesNotSend", 0, 1200000, kTempo120, "120.000"},
    // Any non-zero reply counts as "sends", -1 included, as hosts expect.
    {"HostAnswersMinusOne", -1, 1200000, 0.0f, "auto"},
};

void PrintTo(const DefaultsCase& d, std::ostream* os) { *os << d.name; }

class Defaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(Defaults, RightAfterMain) {
    const DefaultsCase& d = GetParam();
    HostAnswers answers;
    answers.canDo = d.sendsAnswer;
    answers.tempoAt = d.tempoAt;
    std::unique_ptr<PluginSession> session = makeSession();
    ASSERT_NE(session->open(answers), nullptr);

    const float expected[8] = {0.333f, d.tempo, 0.03f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (VstInt32 i = 0; i < 8; ++i) EXPECT_EQ(session->getParameter(i), expected[i]) << "parameter " << i;
    EXPECT_EQ(double(session->getParameter(kRate)), 0.3330000042915344);
    EXPECT_EQ(double(session->getParameter(kSmoothing)), 0.029999999329447746);
    if (d.tempo != 0.0f) {
        EXPECT_EQ(double(session->getParameter(kTempo)), 0.18367347121238708);
    }
    const std::string displays[8] = {"1", d.tempoDisplay, "3 %", "0.500", "0.500", "0.500", "0.500", "0.500"};
    for (VstInt32 i = 0; i < 8; ++i) {
        SCOPED_TRACE("display " + std::to_string(i));
        expectWholeText(session->text(effGetParamDisplay, i), displays[i]);
    }
    expectWholeText(session->text(effGetProgramName), identity::kProgramName);

    // The capability is asked once; the tempo only of a host that sends time.
    std::vector<SessionCall> asked, tempoCalls;
    for (const SessionCall& call : session->calls()) {
        if (call.opcode == audioMasterCanDo) asked.push_back(call);
        if (call.opcode == audioMasterTempoAt) tempoCalls.push_back(call);
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "sendVstTimeInfo");
    if (d.sendsAnswer != 0) {
        ASSERT_EQ(tempoCalls.size(), 1u);
        EXPECT_EQ(tempoCalls[0].value, 0);
    } else {
        EXPECT_TRUE(tempoCalls.empty());
    }
    EXPECT_EQ(session->hostCalls(audioMasterGetTime), 0);
    EXPECT_EQ(session->hostCalls(audioMasterAutomate), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, Defaults, ::testing::ValuesIn(kDefaultsCases),
                         [](const ::testing::TestParamInfo<DefaultsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Parameters, NamesAndLabels) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const char* const names[8] = {"tempo rate", " tempo ", " smooth ", "   ", "   ", "   ", "   ", "   "};
    const char* const labels[8] = {"cycles/beat", " bpm ", "% of cycle", "   ", "   ", "   ", "   ", "   "};
    for (VstInt32 i = 0; i < 8; ++i) {
        SCOPED_TRACE("parameter " + std::to_string(i));
        expectWholeText(session->text(effGetParamName, i), names[i]);
        expectWholeText(session->text(effGetParamLabel, i), labels[i]);
    }
    EXPECT_EQ(session->dispatch(effCanBeAutomated, kB2), 1);
}

TEST(Parameters, TextQueriesOutsideTheIndexRangeWriteNothing) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    for (VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
        for (VstInt32 index : {8, 9, -1, 1000, INT_MIN, INT_MAX}) {
            EXPECT_EQ(session->text(opcode, index).bytesTouched, 0u) << "opcode " << opcode << " index " << index;
        }
    }
}

struct DisplayCase {
    VstInt32 index;
    float value;
    bool timeInfoHost;
    const char* text;
};

const DisplayCase kDisplayCases[] = {
    {0, 0.0f, true, "1/6"},
    {0, -0.5f, true, "1/6"},
    {0, -3.0f, true, "1/6"},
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
    {4, kInf, true, "inf"},
    {5, 1.0f, true, "1.000"},
    {6, -0.25f, true, "-0.250"},
    {7, 1.5f, true, "1.500"},
    {7, -2.25f, true, "-2.250"},
};

TEST(Parameters, DisplayTexts) {
    std::unique_ptr<PluginSession> timeHost = openUnder(true), plainHost = openUnder(false);
    ASSERT_TRUE(timeHost && plainHost);
    for (const DisplayCase& d : kDisplayCases) {
        SCOPED_TRACE("parameter " + std::to_string(d.index) + " value " + std::to_string(d.value) +
                     (d.timeInfoHost ? " (host sends time)" : " (host sends no time)"));
        PluginSession& session = d.timeInfoHost ? *timeHost : *plainHost;
        session.setParameter(d.index, d.value);
        expectWholeText(session.text(effGetParamDisplay, d.index), d.text);
    }
}

TEST(Parameters, RateTableLabels) {
    const char* const labels[24] = {"1/6", "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                    "2",   "3",   "4",   "5",   "6",   "7",   "8",   "12",
                                    "16",  "24",  "32",  "48",  "64",  "96",  "333", "infinity"};
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    for (int k = 0; k < 24; ++k) {
        // The middle of entry k's range; the last entry's range ends at 1.
        const float value = k < 23 ? rateValue(k) : 0.998f;
        session->setParameter(kRate, value);
        expectWholeText(session->text(effGetParamDisplay, 0), labels[k]);
    }
}

TEST(Parameters, ValuesAreStoredAsTheyCome) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    for (float value : {1.5f, -3.0f, -7.5f, 2.0f, 1e30f, -kInf, 1e-40f, 0.123456f}) {
        for (VstInt32 i = 0; i < 8; ++i) {
            session->setParameter(i, value);
            EXPECT_EQ(session->getParameter(i), value) << "parameter " << i;
        }
    }
    session->setParameter(kA1, kNaN);
    EXPECT_TRUE(std::isnan(session->getParameter(kA1)));
}

TEST(Parameters, OutOfRangeIndicesReadTheRateAndSetNothing) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const float values[8] = {0.7f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.8f, 0.9f};
    for (VstInt32 i = 0; i < 8; ++i) session->setParameter(i, values[i]);
    for (VstInt32 index : {0, 8, 9, -1, 1000, INT_MIN, INT_MAX}) EXPECT_EQ(session->getParameter(index), 0.7f) << index;
    for (VstInt32 index : {8, -1, 1000, INT_MIN, INT_MAX}) session->setParameter(index, 0.05f);
    for (VstInt32 i = 0; i < 8; ++i) EXPECT_EQ(session->getParameter(i), values[i]) << "parameter " << i;
}

// Absurd values make long numbers; a text answer never exceeds the bound.
TEST(Parameters, DisplaysStayWithinTheBoundForAnyValue) {
    std::unique_ptr<PluginSession> timeHost = openUnder(true), plainHost = openUnder(false);
    ASSERT_TRUE(timeHost && plainHost);
    const float values[] = {1e30f, -1e30f, 3e38f, FLT_MAX, -FLT_MAX, kInf, -kInf, kNaN, 1e-30f, -1e-30f, 1e10f};
    for (PluginSession* session : {timeHost.get(), plainHost.get()}) {
        for (VstInt32 i = 0; i < 8; ++i) {
            for (float value : values) {
                SCOPED_TRACE("parameter " + std::to_string(i) + " value " + std::to_string(value));
                session->setParameter(i, value);
                const TextAnswer answer = session->text(effGetParamDisplay, i);
                EXPECT_TRUE(answer.terminated);
                EXPECT_LE(answer.bytesTouched, kParameterTextBound);
                EXPECT_LE(answer.text.size() + 1, kParameterTextBound);
                EXPECT_FALSE(answer.text.empty());
            }
        }
    }
    // Texts that are longer than the bound are cut to its 31 characters.
    struct Long {
        VstInt32 index;
        float value;
    };
    for (const Long& l : {Long{2, 1e30f}, Long{1, 1e30f}, Long{3, -FLT_MAX}, Long{7, FLT_MAX}, Long{1, 3e38f},
                          Long{2, 3e38f}, Long{3, 3e38f}}) {
        timeHost->setParameter(l.index, l.value);
        const TextAnswer answer = timeHost->text(effGetParamDisplay, l.index);
        EXPECT_EQ(answer.text.size(), kParameterTextBound - 1) << "parameter " << l.index;
        EXPECT_EQ(answer.bytesTouched, kParameterTextBound) << "parameter " << l.index;
    }
}

}  // namespace
