// Session cases of the rest of the interface: capability texts, program
// names and numbers, pins, the editor and lifecycle orders.
#include <cstring>

#include "session_support.h"

namespace hostile {

void capabilityNearMisses(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    std::vector<std::string> texts = {"",
                                      " ",
                                      "2in2out\n",
                                      "RECEIVEVSTTIMEINFO",
                                      "receiveVstTimeInf",
                                      "\xff\xfe",
                                      std::string(kTextBytes - 1, 'x'),
                                      "1in1out 1in1out"};
    for (const std::string& text : texts) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        EXPECT_EQ(s.dispatch(effCanDo, 0, 0, buffer.data()), -1) << '"' << text << '"';
    }
    std::vector<char> embedded = {'m', 'i', 'x', '\0', 'D', 'r', 'y', 'W', 'e', 't', '\0'};
    EXPECT_EQ(s.dispatch(effCanDo, 0, 0, embedded.data()), -1) << "text ends at the first NUL";
}

void longProgramName(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    std::string name(300, 'n');
    name[0] = 'A';
    s.dispatch(effSetProgramName, 0, 0, name.data());
    EXPECT_EQ(s.text(effGetProgramName).text, "A" + std::string(30, 'n')) << "its first 31 characters";
    char empty[1] = {'\0'};
    s.dispatch(effSetProgramName, 0, 0, empty);
    EXPECT_EQ(s.text(effGetProgramName).text, "");
}

void programNumberStaysZero(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    for (VstIntPtr program : {VstIntPtr(1), VstIntPtr(-1), VstIntPtr(kMaxInt), kMinIntPtr, kMaxIntPtr}) {
        s.dispatch(effSetProgram, 0, program);
        EXPECT_EQ(s.dispatch(effGetProgram), 0) << program;
    }
}

void secondPin(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    for (VstInt32 opcode : {effGetInputProperties, effGetOutputProperties}) {
        VstPinProperties pin;
        std::memset(&pin, kSentinel, sizeof pin);
        const VstIntPtr answer = s.dispatch(opcode, 1, 0, &pin);
        if (s.kind() == "stereo") {
            EXPECT_EQ(answer, 1);
        } else {
            EXPECT_EQ(answer, 0);
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&pin);
            for (std::size_t i = 0; i < sizeof pin; ++i) ASSERT_EQ(bytes[i], kSentinel) << "byte " << i;
        }
    }
}

void editorCallsWithoutAWindow(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    EXPECT_EQ(s.dispatch(effEditIdle), 0);
    EXPECT_EQ(s.dispatch(effEditClose), 0);
    EXPECT_EQ(s.dispatch(effEditClose), 0);
    ERect* rect = nullptr;
    EXPECT_EQ(s.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 483);
    EXPECT_EQ(rect->bottom - rect->top, 354);
    s.setParameter(kRate, 0.7f);  // reaches the closed editor
    EXPECT_EQ(s.dispatch(effEditIdle), 0);
}

void editorBeforeAnySampleRate(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    expectCleanOutput(run(s, 512), "before any sample rate");
    s.dispatch(effEditIdle);
    s.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    s.dispatch(effMainsChanged, 0, 1);
    expectCleanOutput(run(s, 512), "after the sample rate");
    s.setParameter(kTempo, 0.5f);
    s.dispatch(effEditIdle);
    // Open again while open, then close with the window up.
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    s.close();
}

void editorWithoutAParentWindow(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    s.dispatch(effEditOpen, 0, 0, nullptr);  // answer left open: no crash, and the next open works
    s.dispatch(effEditIdle);
    s.dispatch(effEditClose);
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    s.dispatch(effEditClose);
}

void oddLifecycleOrders(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    s.dispatch(effMainsChanged, 0, 0);  // suspend before any resume
    s.dispatch(effMainsChanged, 0, 0);
    expectCleanOutput(run(s, 100), "suspended");
    for (VstIntPtr on : {VstIntPtr(1), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr}) {
        s.dispatch(effMainsChanged, 0, on);
        expectCleanOutput(run(s, 100), "resumed");
    }
    s.dispatch(effOpen);
    s.dispatch(effOpen);
    expectCleanOutput(run(s, 100), "after repeated effOpen");
    for (VstIntPtr size : {VstIntPtr(0), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr}) {
        EXPECT_EQ(s.dispatch(effSetBlockSize, 0, size), 0);
        expectCleanOutput(run(s, 100), "odd block size");
    }
}

}  // namespace hostile
