// What a host must see of each shipped DLL, by VANTREL_DLL_KIND.
#pragma once

#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"
#include "tools/testhost/TestHost.h"

namespace vantrel::wintest {

struct PluginKind {
    std::string kind;  // "stereo" or "mono"
    VstInt32 uniqueID;
    std::string uniqueIDChars;
    int channels;  // numInputs = numOutputs
    VstInt32 flags;
    std::string effectName;
    VstInt32 pinFlags;
    std::vector<std::string> capabilities;  // texts answered 1; every other text answers -1
};

// The expectations for the DLL under test; ends the test program with
// status 2 when VANTREL_DLL_KIND names no known kind.
const PluginKind& pluginKind();

// Every capability text the plug-in knows of, in either build.
const std::vector<std::string>& knownCapabilities();

// Loads the DLL under test into `host` and calls main; returns the record or
// null (with a failure added to the running test).
AEffect* loadAndOpen(testhost::TestHost& host);

// Host answers of a host that sends time information, 120 bpm at position 0.
void answerAsTimeInfoHost(testhost::TestHost& host);

// Checks a text answer: the text, its terminator, and not one byte more.
void expectWholeText(const testhost::TextAnswer& answer, const std::string& expected);

}  // namespace vantrel::wintest
