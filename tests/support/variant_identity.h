// What a host must see of each plug-in variant, whichever way it is reached
// (the adaptor linked in, a DLL under Wine, a Linux shared object): literal
// values, since a saved project or a host's plug-in list depends on them and
// they must never change. The one table of them for every test.
#pragma once

#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::testsupport {

struct VariantIdentity {
    std::string kind;  // "stereo" or "mono"
    VstInt32 uniqueID;
    std::string uniqueIDChars;  // the id's four bytes, most significant first
    int channels;               // numInputs = numOutputs
    VstInt32 flags;             // effFlags*
    std::string effectName;
    VstInt32 pinFlags;                      // of every pin, in and out
    std::vector<std::string> capabilities;  // texts answered 1; every other text answers -1
};

// The variants, in build order.
const std::vector<VariantIdentity>& variantIdentities();
// The row of a kind; ends the test program with status 2 for an unknown kind.
const VariantIdentity& variantIdentity(const std::string& kind);

// Every capability text the plug-in knows of, in either variant.
const std::vector<std::string>& knownCapabilities();

// What every variant answers alike.
namespace identity {
inline const std::string kVendor = "Marrowvane";
inline const std::string kProduct = "Omnifray";
inline const std::string kErrorText = "You have been marrowvaned.";
inline const std::string kProgramName = "with motors";
constexpr VstInt32 kNumPrograms = 1;
constexpr VstInt32 kRecordVersion = 1;                      // AEffect::version
constexpr VstIntPtr kVstVersion = 2200;                     // effGetVstVersion
constexpr VstIntPtr kPlugCategory = 0;                      // effGetPlugCategory: unknown
inline const std::string kInputLabel = "Vantrel input ";    // + the pin's number from 1
inline const std::string kInputShortLabel = "in ";          //
inline const std::string kOutputLabel = "Vantrel output ";  //
inline const std::string kOutputShortLabel = "out ";        //
// The vendor version follows the project version: tests/support/project_version.h.
}  // namespace identity

}  // namespace vantrel::testsupport
