#include "tests/windows/plugin_kind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vantrel::wintest {

namespace {

const std::vector<std::string> kAllCapabilities = {
    "receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "mixDryWet", "1in1out", "1in2out", "2in2out",
};

const PluginKind kKinds[] = {
    {"stereo", 0x56747253, "VtrS", 2, effFlagsHasEditor | effFlagsCanMono | effFlagsCanReplacing, "Vantrel (stereo)",
     kVstPinIsActive | kVstPinIsStereo, kAllCapabilities},
    {"mono",
     0x5674724D,
     "VtrM",
     1,
     effFlagsHasEditor | effFlagsCanReplacing,
     "Vantrel (mono)",
     kVstPinIsActive,
     {kAllCapabilities.begin(), kAllCapabilities.begin() + 5}},
};

}  // namespace

const PluginKind& pluginKind() {
    static const PluginKind* const found = [] {
        const std::string kind = testhost::dllKindFromEnv();
        for (const PluginKind& row : kKinds)
            if (row.kind == kind) return &row;
        std::fprintf(stderr, "VANTREL_DLL_KIND is \"%s\", expected stereo or mono\n", kind.c_str());
        std::exit(2);
        return &kKinds[0];
    }();
    return *found;
}

const std::vector<std::string>& knownCapabilities() { return kAllCapabilities; }

AEffect* loadAndOpen(testhost::TestHost& host) {
    if (!host.load()) {
        ADD_FAILURE() << host.error();
        return nullptr;
    }
    AEffect* effect = host.open();
    if (!effect) ADD_FAILURE() << host.error();
    return effect;
}

void answerAsTimeInfoHost(testhost::TestHost& host) {
    host.canDoAnswers["sendVstTimeInfo"] = 1;
    host.tempoAtAnswer = 1200000;
}

void expectWholeText(const testhost::TextAnswer& answer, const std::string& expected) {
    EXPECT_EQ(answer.text, expected);
    EXPECT_TRUE(answer.terminated);
    EXPECT_EQ(answer.bytesTouched, expected.size() + 1);
}

}  // namespace vantrel::wintest
