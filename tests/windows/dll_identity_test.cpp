// The shipped DLL as a host sees it before audio flows: the entry's answer to
// each host version, the record, identity texts, pins, capabilities, the
// program and the answers left to the VST 2 base.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/parameters.h"
#include "tests/support/project_version.h"
#include "tests/windows/plugin_kind.h"

using vantrel::testhost::HostCall;
using vantrel::testhost::PinAnswer;
using vantrel::testhost::TestHost;
using vantrel::testhost::TextAnswer;
using vantrel::wintest::expectWholeText;
using vantrel::wintest::loadAndOpen;
using vantrel::wintest::pluginKind;

namespace {

// The entry asks the host for its version before building anything. An answer of 0 ends it there
// with a null return, so the whole conversation is one call, and that call carries no effect
// because no record exists yet.
TEST(Entry, HostThatIsNoVst2HostGetsNullAndNothingElseIsAsked) {
    TestHost host;
    host.versionAnswer = 0;
    ASSERT_TRUE(host.load()) << host.error();
    EXPECT_EQ(host.open(), nullptr);
    const auto calls = host.calls();
    // Fatal on purpose: the checks below index calls[0], which would read past the end of an empty
    // list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
    EXPECT_EQ(calls[0].effect, nullptr);
    EXPECT_EQ(calls[0].index, 0);
    EXPECT_EQ(calls[0].value, 0);
    EXPECT_EQ(calls[0].ptr, nullptr);
    EXPECT_EQ(calls[0].opt, 0.0f);
    // A failed main leaves the library usable.
    host.versionAnswer = 2400;
    // This opens again on the same loaded library without a second load(), so the refused attempt
    // must leave nothing behind that blocks the next one.
    EXPECT_NE(host.open(), nullptr);
}

// The parameter is the raw value the host returns for its version, in the signed type of host
// answers so that -1 can be passed too.
class EntryVersion : public ::testing::TestWithParam<VstIntPtr> {};

// Only the first call is pinned here, unlike the refusal case with its exact count, because the
// plug-in may ask the host more once it has accepted the version.
TEST_P(EntryVersion, AnyNonZeroVersionGetsARecord) {
    TestHost host;
    host.versionAnswer = GetParam();
    AEffect* effect = loadAndOpen(host);
    ASSERT_NE(effect, nullptr);
    const auto calls = host.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
    EXPECT_EQ(calls[0].effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numParams, kNumParams);
    // The host calls through these pointers without testing them, so a null in any slot would
    // crash it later. That is why every entry is checked one by one.
    EXPECT_NE(effect->object, nullptr);
    EXPECT_NE(effect->dispatcher, nullptr);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_NE(effect->setParameter, nullptr);
    EXPECT_NE(effect->getParameter, nullptr);
    EXPECT_EQ(host.close(), 1);
}

// 1, 2 and -1 all lie below 2400, so the entry must compare against zero and not against a minimum
// version.
INSTANTIATE_TEST_SUITE_P(Versions, EntryVersion, ::testing::Values(1, 2, -1, 2400));

// Each instance gets a different change, then the other one is read for it. Shared state would
// show up as the wrong name or the wrong smoothing value.
TEST(Entry, EveryMainBuildsAnIndependentObject) {
    TestHost first, second;
    AEffect* a = loadAndOpen(first);
    AEffect* b = loadAndOpen(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->object, b->object);
    second.setProgramName("second");
    first.setParameter(kSmoothing, 0.75f);
    EXPECT_EQ(first.text(effGetProgramName).text, "with motors");
    // 0.03 is the default smoothing; seeing 0.75 here would mean that the first instance's write
    // reached the second.
    EXPECT_EQ(second.getParameter(2), 0.03f);
    EXPECT_EQ(first.close(), 1);
    // Read after the first instance has closed, so that closing one object may not tear down data
    // the other still uses.
    EXPECT_EQ(second.text(effGetProgramName).text, "second");
}

// Flags, channel count and ID differ between builds, so the expected values come from pluginKind()
// and only the fields common to the builds are literals.
TEST(Record, FieldsOfThisBuild) {
    const auto& kind = pluginKind();
    TestHost host;
    AEffect* effect = loadAndOpen(host);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->flags, kind.flags);
    EXPECT_EQ(effect->numInputs, kind.channels);
    EXPECT_EQ(effect->numOutputs, kind.channels);
    EXPECT_EQ(effect->uniqueID, kind.uniqueID);
    const uint32_t id = static_cast<uint32_t>(effect->uniqueID);
    // The ID packs four characters with the first in the highest byte: 0x41424344 unpacks to
    // "ABCD". The cast to unsigned above keeps the shift by 24 from dragging in a sign bit.
    const std::string chars = {static_cast<char>(id >> 24), static_cast<char>((id >> 16) & 0xFF),
                               static_cast<char>((id >> 8) & 0xFF), static_cast<char>(id & 0xFF)};
    EXPECT_EQ(chars, kind.uniqueIDChars);
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->ioRatio, 1.0f);
}

TEST(Record, AnswersOfTheBase) {
    TestHost host;
    AEffect* effect = loadAndOpen(host);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(host.dispatch(effGetVstVersion), 2200);
    EXPECT_EQ(host.dispatch(effGetVendorVersion), vantrel::testsupport::kProjectVendorVersion);
    // Two version numbers exist side by side: the vendor version follows the project's version
    // constant, while the version in the record stays 1.
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(host.dispatch(effOpen), 0);
}

// One full switch on and off comes before the close, so the answer 1 is checked for an instance
// that has already been run and not just for a fresh one.
TEST(Lifecycle, CloseAnswersOne) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    host.mainsChanged(true);
    host.mainsChanged(false);
    EXPECT_EQ(host.close(), 1);
}

TEST(Identity, Texts) {
    const auto& kind = pluginKind();
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    struct Row {
        VstInt32 opcode;
        std::string text;
    };
    // Only the effect name depends on the build; the other three texts are fixed.
    const Row rows[] = {
        {effGetEffectName, kind.effectName},
        {effGetErrorText, "You have been marrowvaned."},
        {effGetVendorString, "Marrowvane"},
        {effGetProductString, "Omnifray"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opcode);
        TextAnswer answer = host.text(row.opcode);
        EXPECT_EQ(answer.result, 1);
        expectWholeText(answer, row.text);
    }
    // The error text does not depend on the plug-in's state.
    host.mainsChanged(true);
    expectWholeText(host.text(effGetErrorText), "You have been marrowvaned.");
}

TEST(Pins, EveryIndex) {
    const auto& kind = pluginKind();
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    struct Side {
        VstInt32 opcode;
        const char* label;
        const char* shortLabel;
    };
    const Side sides[] = {{effGetInputProperties, "Vantrel input ", "in "},
                          {effGetOutputProperties, "Vantrel output ", "out "}};
    for (const Side& side : sides) {
        // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an
        // int, and a wider element would break type deduction for the list. Index 1 is the case
        // that separates the builds: out of range with one channel, the last valid pin with two.
        for (VstInt32 index : {-2147483647 - 1, -1, 0, 1, 2, 3, 64, 2147483647}) {
            SCOPED_TRACE(std::to_string(side.opcode) + " pin " + std::to_string(index));
            PinAnswer answer = host.pin(side.opcode, index);
            // A refused pin must answer 0 and also leave the host's structure alone, so a host
            // that ignores the result does not pick up half-filled data.
            if (index < 0 || index >= kind.channels) {
                EXPECT_EQ(answer.result, 0);
                EXPECT_TRUE(answer.untouched);
                continue;
            }
            EXPECT_EQ(answer.result, 1);
            // Pins count from 0 but labels from 1, so input index 0 reads "Vantrel input 1" and
            // "in 1".
            const std::string number = std::to_string(index + 1);
            // The terminator has to be found inside each array first; otherwise building the
            // strings below would read beyond it.
            ASSERT_NE(std::memchr(answer.pin.label, 0, sizeof answer.pin.label), nullptr);
            ASSERT_NE(std::memchr(answer.pin.shortLabel, 0, sizeof answer.pin.shortLabel), nullptr);
            EXPECT_EQ(std::string(answer.pin.label), side.label + number);
            EXPECT_EQ(std::string(answer.pin.shortLabel), side.shortLabel + number);
            EXPECT_EQ(answer.pin.flags, kind.pinFlags);
            // Fields the plug-in does not own keep what the host put there.
            PinAnswer sentinel;
            // Filling a whole record with the sentinel byte gives the value a multi-byte field has
            // when nobody wrote to it, which can then be compared field by field.
            std::memset(&sentinel.pin, vantrel::testhost::kSentinel, sizeof sentinel.pin);
            EXPECT_EQ(answer.pin.arrangementType, sentinel.pin.arrangementType);
            EXPECT_EQ(std::memcmp(answer.pin.future, sentinel.pin.future, sizeof answer.pin.future), 0);
        }
    }
}

TEST(Capabilities, TableOfThisBuild) {
    const auto& kind = pluginKind();
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    // Every known capability is asked, not just the claimed ones, so a text that is wrongly
    // accepted fails as surely as one that is wrongly refused.
    for (const std::string& text : vantrel::wintest::knownCapabilities()) {
        bool claimed = false;
        for (const std::string& yes : kind.capabilities) claimed = claimed || yes == text;
        // In VST 2, 0 means "don't know", so a capability that is not claimed must get the
        // definite "no" of -1.
        EXPECT_EQ(host.canDo(text), claimed ? 1 : -1) << text;
    }
}

// The near misses rule out comparisons that ignore case, trim blanks, or accept a prefix in either
// direction.
TEST(Capabilities, OnlyExactTextsMatchAndTheAnswerIsNeverZero) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    const char* const near[] = {
        "",                     // empty
        "sendVstTimeInfo",      // the host's capability, not the plug-in's
        "receivevsttimeinfo",   // letter case
        "ReceiveVstTimeInfo",   //
        "MIXDRYWET",            //
        "2In2Out",              //
        "1in1out ",             // trailing space
        " plugAsSend",          // leading space
        "mixDryWet\n",          //
        "plugAs",               // leading part
        "1in",                  //
        "receiveVstTime",       //
        "plugAsSendX",          // longer
        "1in1outs",             //
        "receiveVstEvents",     // real capabilities it does not claim
        "receiveVstMidiEvent",  //
        "offline",              //
        "bypass",               //
    };
    for (const char* text : near) EXPECT_EQ(host.canDo(text), -1) << '"' << text << '"';
}

TEST(Program, NameRoundTripAndCut) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    expectWholeText(host.text(effGetProgramName), "with motors");
    host.setProgramName("pad");
    expectWholeText(host.text(effGetProgramName), "pad");
    // An empty name is valid and is stored as such; it does not bring back the default.
    host.setProgramName("");
    expectWholeText(host.text(effGetProgramName), "");
    // 31 characters is the longest name kept whole, which makes 32 bytes with the terminator.
    const std::string fits(31, 'q');
    host.setProgramName(fits);
    expectWholeText(host.text(effGetProgramName), fits);
    // Longer names keep their first 31 characters.
    const std::string longName = "0123456789abcdefghijklmnopqrstuvwxyz-0123456789";
    host.setProgramName(longName);
    // The name has 47 characters; the 31 that stay are the ten digits and the letters up to 'u'.
    expectWholeText(host.text(effGetProgramName), longName.substr(0, 31));
    host.setProgramName(std::string(4000, 'x'));
    expectWholeText(host.text(effGetProgramName), std::string(31, 'x'));
    // The name is the program's only data: nothing else moved.
    EXPECT_EQ(host.getParameter(0), 0.333f);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
}

TEST(Program, OnlyProgramZeroCanBeSelected) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    // Numbers past the one program, and negative ones, change nothing.
    for (VstIntPtr program : {1, 2, 5, 1000, -1, -1000}) {
        // The result of the call is not checked; what counts is that the program number read back
        // is still 0.
        host.dispatch(effSetProgram, 0, program);
        EXPECT_EQ(host.dispatch(effGetProgram), 0) << program;
    }
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    expectWholeText(host.text(effGetProgramName), "with motors");
}

// A host that passes no buffer gets the "nothing" answer, and nothing breaks.
TEST(Robustness, NullPointersFromTheHost) {
    TestHost host;
    ASSERT_NE(loadAndOpen(host), nullptr);
    // Each of these opcodes writes through the pointer it is given, so a null must be noticed
    // before any write and answered with 0.
    for (VstInt32 opcode :
         {effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName, effGetEffectName, effGetErrorText,
          effGetVendorString, effGetProductString, effGetInputProperties, effGetOutputProperties, effEditGetRect}) {
        EXPECT_EQ(host.dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    }
    // A null text is treated like an unknown capability, so the answer is -1 and not the 0 of the
    // queries above.
    EXPECT_EQ(host.dispatch(effCanDo, 0, 0, nullptr), -1);
    host.dispatch(effSetProgramName, 0, 0, nullptr);
    // A null name must be ignored. If it were taken as an empty one, the default name would be
    // gone here.
    expectWholeText(host.text(effGetProgramName), "with motors");
}

}  // namespace
