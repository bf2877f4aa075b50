// The plug-in as a host sees it before audio flows, written once for every
// harness (tests/support/plugin_session.h): the entry's answer to each host
// version, the record, identity texts, pins, capabilities, the program and
// the answers left to the VST 2 base, against the identity table
// (tests/support/variant_identity.h).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/parameters.h"
#include "tests/support/plugin_session.h"
#include "tests/support/project_version.h"
#include "tests/support/variant_identity.h"

namespace {

using namespace vantrel::testsupport;

const VariantIdentity& expected(const PluginSession& session) { return variantIdentity(session.kind()); }

TEST(Entry, HostThatIsNoVst2HostGetsNullAndNothingElseIsAsked) {
    std::unique_ptr<PluginSession> session = makeSession();
    HostAnswers answers;
    answers.version = 0;
    EXPECT_EQ(session->open(answers), nullptr);
    const auto calls = session->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
    EXPECT_FALSE(calls[0].withEffect);
    EXPECT_EQ(calls[0].index, 0);
    EXPECT_EQ(calls[0].value, 0);
    EXPECT_FALSE(calls[0].withPointer);
    EXPECT_EQ(calls[0].opt, 0.0f);
    // A failed main leaves the library usable.
    EXPECT_NE(session->open(HostAnswers{}), nullptr);
}

class EntryVersion : public ::testing::TestWithParam<VstIntPtr> {};

TEST_P(EntryVersion, AnyNonZeroVersionGetsARecord) {
    std::unique_ptr<PluginSession> session = makeSession();
    HostAnswers answers;
    answers.version = GetParam();
    AEffect* effect = session->open(answers);
    ASSERT_NE(effect, nullptr);
    const auto calls = session->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
    EXPECT_FALSE(calls[0].withEffect);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numPrograms, identity::kNumPrograms);
    EXPECT_EQ(effect->numParams, kNumParams);
    EXPECT_NE(effect->object, nullptr);
    EXPECT_NE(effect->dispatcher, nullptr);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_NE(effect->setParameter, nullptr);
    EXPECT_NE(effect->getParameter, nullptr);
    EXPECT_EQ(session->close(), 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, EntryVersion, ::testing::Values(1, 2, -1, 2400));

TEST(Entry, EveryMainBuildsAnIndependentObject) {
    std::unique_ptr<PluginSession> first = openSession(), second = openSession();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->effect(), second->effect());
    EXPECT_NE(first->effect()->object, second->effect()->object);
    second->setProgramName("second");
    first->setParameter(kSmoothing, 0.75f);
    EXPECT_EQ(first->text(effGetProgramName).text, identity::kProgramName);
    EXPECT_EQ(second->getParameter(kSmoothing), 0.03f);
    EXPECT_EQ(first->close(), 1);
    EXPECT_EQ(second->text(effGetProgramName).text, "second");
}

TEST(Record, FieldsOfThisBuild) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const VariantIdentity& kind = expected(*session);
    const AEffect& e = *session->effect();
    EXPECT_EQ(e.flags, kind.flags);
    EXPECT_EQ(e.numInputs, kind.channels);
    EXPECT_EQ(e.numOutputs, kind.channels);
    EXPECT_EQ(e.uniqueID, kind.uniqueID);
    const uint32_t id = static_cast<uint32_t>(e.uniqueID);
    const std::string chars = {static_cast<char>(id >> 24), static_cast<char>((id >> 16) & 0xFF),
                               static_cast<char>((id >> 8) & 0xFF), static_cast<char>(id & 0xFF)};
    EXPECT_EQ(chars, kind.uniqueIDChars);
    EXPECT_EQ(e.version, identity::kRecordVersion);
    EXPECT_EQ(e.ioRatio, 1.0f);
}

TEST(Record, AnswersOfTheBase) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->dispatch(effGetPlugCategory), identity::kPlugCategory);
    EXPECT_EQ(session->dispatch(effGetVstVersion), identity::kVstVersion);
    EXPECT_EQ(session->dispatch(effGetVendorVersion), kProjectVendorVersion);
    EXPECT_EQ(session->dispatch(effOpen), 0);
}

TEST(Lifecycle, CloseAnswersOne) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    session->dispatch(effMainsChanged, 0, 1);
    session->dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(session->close(), 1);
}

TEST(Identity, Texts) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    struct Row {
        VstInt32 opcode;
        std::string text;
    };
    const Row rows[] = {
        {effGetEffectName, expected(*session).effectName},
        {effGetErrorText, identity::kErrorText},
        {effGetVendorString, identity::kVendor},
        {effGetProductString, identity::kProduct},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opcode);
        const TextAnswer answer = session->text(row.opcode);
        EXPECT_EQ(answer.result, 1);
        expectWholeText(answer, row.text);
    }
    // The error text does not depend on the plug-in's state.
    session->dispatch(effMainsChanged, 0, 1);
    expectWholeText(session->text(effGetErrorText), identity::kErrorText);
}

TEST(Pins, EveryIndex) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const VariantIdentity& kind = expected(*session);
    struct Side {
        VstInt32 opcode;
        std::string label, shortLabel;
    };
    const Side sides[] = {{effGetInputProperties, identity::kInputLabel, identity::kInputShortLabel},
                          {effGetOutputProperties, identity::kOutputLabel, identity::kOutputShortLabel}};
    for (const Side& side : sides) {
        for (VstInt32 index : {-2147483647 - 1, -1, 0, 1, 2, 3, 64, 2147483647}) {
            SCOPED_TRACE(std::to_string(side.opcode) + " pin " + std::to_string(index));
            const PinAnswer answer = session->pin(side.opcode, index);
            if (index < 0 || index >= kind.channels) {
                EXPECT_EQ(answer.result, 0);
                EXPECT_TRUE(answer.untouched) << "record written on a failed query";
                continue;
            }
            EXPECT_EQ(answer.result, 1);
            const std::string number = std::to_string(index + 1);
            ASSERT_NE(std::memchr(answer.pin.label, 0, sizeof answer.pin.label), nullptr);
            ASSERT_NE(std::memchr(answer.pin.shortLabel, 0, sizeof answer.pin.shortLabel), nullptr);
            EXPECT_EQ(std::string(answer.pin.label), side.label + number);
            EXPECT_EQ(std::string(answer.pin.shortLabel), side.shortLabel + number);
            EXPECT_EQ(answer.pin.flags, kind.pinFlags);
            // Fields the plug-in does not own keep what the host put there.
            PinAnswer sentinel;
            std::memset(&sentinel.pin, kSentinel, sizeof sentinel.pin);
            EXPECT_EQ(answer.pin.arrangementType, sentinel.pin.arrangementType);
            EXPECT_EQ(std::memcmp(answer.pin.future, sentinel.pin.future, sizeof answer.pin.future), 0);
        }
    }
    EXPECT_EQ(session->dispatch(effGetInputProperties, 0, 0, nullptr), 0);
}

TEST(Capabilities, TableOfThisBuild) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const VariantIdentity& kind = expected(*session);
    for (const std::string& text : knownCapabilities()) {
        bool claimed = false;
        for (const std::string& yes : kind.capabilities) claimed = claimed || yes == text;
        EXPECT_EQ(session->canDo(text), claimed ? 1 : -1) << text;
    }
}

TEST(Capabilities, OnlyExactTextsMatchAndTheAnswerIsNeverZero) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    const char* const near[] = {
        "",                     // empty
        "sendVstTimeInfo",      // the host's capability, not the plug-in's
        "receivevsttimeinfo",   // letter case
        "ReceiveVstTimeInfo",   //
        "MIXDRYWET",            //
        "2In2Out",              //
        "1in1out ",             // trailing space
        "2in2out ",             //
        " plugAsSend",          // leading space
        "mixDryWet\n",          //
        "plugAs",               // leading part
        "1in",                  //
        "2in2",                 //
        "receiveVstTime",       //
        "plugAsSendX",          // longer
        "1in1outs",             //
        "receiveVstTimeInfoX",  //
        "receiveVstEvents",     // real capabilities it does not claim
        "receiveVstMidiEvent",  //
        "offline",              //
        "bypass",               //
    };
    for (const char* text : near) EXPECT_EQ(session->canDo(text), -1) << '"' << text << '"';
    EXPECT_EQ(session->dispatch(effCanDo, 0, 0, nullptr), -1);
}

TEST(Program, NameRoundTripAndCut) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    expectWholeText(session->text(effGetProgramName), identity::kProgramName);
    session->setProgramName("pad");
    expectWholeText(session->text(effGetProgramName), "pad");
    session->setProgramName("");
    expectWholeText(session->text(effGetProgramName), "");
    const std::string fits(31, 'q');
    session->setProgramName(fits);
    expectWholeText(session->text(effGetProgramName), fits);
    // Longer names keep their first 31 characters; nothing is written past
    // the 32-byte name.
    const std::string longName = "0123456789abcdefghijklmnopqrstuvwxyz-0123456789";
    session->setProgramName(longName);
    expectWholeText(session->text(effGetProgramName), longName.substr(0, 31));
    session->setProgramName(std::string(4000, 'x'));
    expectWholeText(session->text(effGetProgramName), std::string(31, 'x'));
    // The name is the program's only data: nothing else moved.
    EXPECT_EQ(session->getParameter(0), 0.333f);
    EXPECT_EQ(session->dispatch(effGetProgram), 0);
}

TEST(Program, OnlyProgramZeroCanBeSelected) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->dispatch(effGetProgram), 0);
    // Numbers past the one program, and negative ones, change nothing.
    for (VstIntPtr program : {1, 2, 5, 1000, -1, -1000}) {
        session->dispatch(effSetProgram, 0, program);
        EXPECT_EQ(session->dispatch(effGetProgram), 0) << program;
    }
    session->dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(session->dispatch(effGetProgram), 0);
    expectWholeText(session->text(effGetProgramName), identity::kProgramName);
}

// A host that passes no buffer gets the "nothing" answer, and nothing breaks.
TEST(Robustness, NullPointersFromTheHost) {
    std::unique_ptr<PluginSession> session = openSession();
    ASSERT_TRUE(session);
    for (VstInt32 opcode :
         {effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName, effGetEffectName, effGetErrorText,
          effGetVendorString, effGetProductString, effGetInputProperties, effGetOutputProperties, effEditGetRect}) {
        EXPECT_EQ(session->dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    }
    EXPECT_EQ(session->dispatch(effCanDo, 0, 0, nullptr), -1);
    EXPECT_EQ(session->dispatch(effSetProgramName, 0, 0, nullptr), 0);
    expectWholeText(session->text(effGetProgramName), identity::kProgramName);
}

}  // namespace
