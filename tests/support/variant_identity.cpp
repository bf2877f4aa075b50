#include "tests/support/variant_identity.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel::testsupport {

namespace {

const std::vector<std::string> kAllCapabilities = {
    "receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "mixDryWet", "1in1out", "1in2out", "2in2out",
};

}  // namespace

const std::vector<VariantIdentity>& variantIdentities() {
    // flags 25: has editor (1), can mono (8), can replacing (16); 17 without can mono.
    // pinFlags 3: active (1) and stereo (2); 1: active.
    static const std::vector<VariantIdentity> rows = {
        {"stereo", 0x56747253, "VtrS", 2, 25, "Vantrel (stereo)", 3, kAllCapabilities},
        {"mono",
         0x5674724D,
         "VtrM",
         1,
         17,
         "Vantrel (mono)",
         1,
         {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "mixDryWet", "1in1out"}},
    };
    return rows;
}

const VariantIdentity& variantIdentity(const std::string& kind) {
    for (const VariantIdentity& row : variantIdentities())
        if (row.kind == kind) return row;
    std::fprintf(stderr, "no plug-in variant \"%s\", expected stereo or mono\n", kind.c_str());
    std::exit(2);
}

const std::vector<std::string>& knownCapabilities() { return kAllCapabilities; }

}  // namespace vantrel::testsupport
