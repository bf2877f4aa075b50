#include <gtest/gtest.h>

#include <cstring>

#include "plugin_fixture.h"
#include "tests/support/project_version.h"

namespace {

struct BuildExpectation {
    VstInt32 uniqueID;
    const char* idChars;
    VstInt32 channels;
    VstInt32 flags;
    const char* effectName;
    VstInt32 pinFlags;
};

const BuildExpectation kStereo = {0x56747253, "VtrS", 2, 25, "Vantrel (stereo)", 3};
const BuildExpectation kMono = {0x5674724D, "VtrM", 1, 17, "Vantrel (mono)", 1};
const BuildExpectation& expected() { return kTestingMono ? kMono : kStereo; }

class Identity : public ::testing::Test {
protected:
    void SetUp() override {
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
    }
    PluginUnderTest plugin;
};

TEST_F(Identity, RecordFields) {
    const AEffect& e = *plugin.effect;
    EXPECT_EQ(e.magic, kEffectMagic);
    EXPECT_EQ(e.uniqueID, expected().uniqueID);
    const char id[5] = {char(e.uniqueID >> 24), char(e.uniqueID >> 16), char(e.uniqueID >> 8), char(e.uniqueID), 0};
    EXPECT_STREQ(id, expected().idChars);
    EXPECT_EQ(e.numInputs, expected().channels);
    EXPECT_EQ(e.numOutputs, expected().channels);
    EXPECT_EQ(e.flags, expected().flags);
    EXPECT_EQ(e.numPrograms, 1);
    EXPECT_EQ(e.numParams, kNumParams);
    EXPECT_EQ(e.version, 1);
    EXPECT_FLOAT_EQ(e.ioRatio, 1.0f);
    // The object behind the record is the one that owns this record.
    EXPECT_EQ(static_cast<VantrelEffect*>(plugin.effect->object)->getAeffect(), plugin.effect);
    EXPECT_EQ(plugin.engine().channels(), expected().channels);
}

TEST_F(Identity, Texts) {
    EXPECT_EQ(plugin.text(effGetEffectName), expected().effectName);
    EXPECT_EQ(plugin.text(effGetErrorText), "You have been marrowvaned.");
    EXPECT_EQ(plugin.text(effGetVendorString), "Marrowvane");
    EXPECT_EQ(plugin.text(effGetProductString), "Omnifray");
    EXPECT_EQ(plugin.dispatch(effGetVendorVersion), vantrel::testsupport::kProjectVendorVersion);
    EXPECT_EQ(plugin.dispatch(effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(plugin.dispatch(effGetVstVersion), 2200);
}

TEST_F(Identity, Capabilities) {
    struct Case {
        const char* text;
        VstIntPtr stereo;
        VstIntPtr mono;
    };
    const Case cases[] = {
        {"receiveVstTimeInfo", 1, 1},
        {"plugAsChannelInsert", 1, 1},
        {"plugAsSend", 1, 1},
        {"mixDryWet", 1, 1},
        {"1in1out", 1, 1},
        {"1in2out", 1, -1},
        {"2in2out", 1, -1},
        {"sendVstTimeInfo", -1, -1},
        {"2In2Out", -1, -1},
        {"2in2out ", -1, -1},
        {"2in2", -1, -1},
        {"", -1, -1},
        {"receiveVstTimeInfoX", -1, -1},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(plugin.dispatch(effCanDo, 0, 0, text), kTestingMono ? c.mono : c.stereo) << '"' << c.text << '"';
    }
    EXPECT_EQ(plugin.dispatch(effCanDo, 0, 0, nullptr), -1);
}

TEST_F(Identity, Pins) {
    struct Case {
        VstInt32 opcode;
        VstInt32 index;
        bool valid;
        const char* label;
        const char* shortLabel;
    };
    const bool stereo = !kTestingMono;
    const Case cases[] = {
        {effGetInputProperties, 0, true, "Vantrel input 1", "in 1"},
        {effGetInputProperties, 1, stereo, "Vantrel input 2", "in 2"},
        {effGetOutputProperties, 0, true, "Vantrel output 1", "out 1"},
        {effGetOutputProperties, 1, stereo, "Vantrel output 2", "out 2"},
        {effGetInputProperties, 2, false, "", ""},
        {effGetOutputProperties, -1, false, "", ""},
        {effGetInputProperties, -2147483647 - 1, false, "", ""},
        {effGetOutputProperties, 2147483647, false, "", ""},
    };
    for (const Case& c : cases) {
        VstPinProperties pin;
        std::memset(&pin, 0x5A, sizeof pin);
        const VstIntPtr answer = plugin.dispatch(c.opcode, c.index, 0, &pin);
        SCOPED_TRACE(c.index);
        if (!c.valid) {
            EXPECT_EQ(answer, 0);
            VstPinProperties untouched;
            std::memset(&untouched, 0x5A, sizeof untouched);
            EXPECT_EQ(std::memcmp(&pin, &untouched, sizeof pin), 0) << "record written on a failed query";
            continue;
        }
        EXPECT_EQ(answer, 1);
        EXPECT_STREQ(pin.label, c.label);
        EXPECT_STREQ(pin.shortLabel, c.shortLabel);
        EXPECT_EQ(pin.flags, expected().pinFlags);
        // Fields the plug-in does not own stay as the host passed them.
        EXPECT_EQ(pin.arrangementType, 0x5A5A5A5A);
        EXPECT_EQ(static_cast<unsigned char>(pin.future[0]), 0x5A);
    }
    EXPECT_EQ(plugin.dispatch(effGetInputProperties, 0, 0, nullptr), 0);
}

TEST_F(Identity, ProgramName) {
    EXPECT_EQ(plugin.text(effGetProgramName), "with motors");
    char name[] = "glass";
    plugin.dispatch(effSetProgramName, 0, 0, name);
    EXPECT_EQ(plugin.text(effGetProgramName), "glass");

    // A name longer than the 32-byte buffer keeps its first 31 characters.
    char longName[80];
    std::memset(longName, 'x', sizeof longName - 1);
    longName[sizeof longName - 1] = '\0';
    plugin.dispatch(effSetProgramName, 0, 0, longName);
    char out[80];
    std::memset(out, '#', sizeof out);
    plugin.dispatch(effGetProgramName, 0, 0, out);
    EXPECT_EQ(std::string(out), std::string(31, 'x'));
    EXPECT_EQ(out[32], '#') << "written past the 32-byte name";

    // Null buffers are refused, nothing crashes.
    EXPECT_EQ(plugin.dispatch(effSetProgramName, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin.dispatch(effGetProgramName, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin.dispatch(effGetEffectName, 0, 0, nullptr), 0);
}

TEST_F(Identity, ProgramNumber) {
    EXPECT_EQ(plugin.dispatch(effGetProgram), 0);
    for (VstIntPtr value : {VstIntPtr(1), VstIntPtr(5), VstIntPtr(-1)}) {
        plugin.dispatch(effSetProgram, 0, value);
        EXPECT_EQ(plugin.dispatch(effGetProgram), 0) << value;
    }
    plugin.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(plugin.dispatch(effGetProgram), 0);
}

}  // namespace
