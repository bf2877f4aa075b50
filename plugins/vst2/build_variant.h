// What differs between the stereo and the mono plug-in, as VST 2 hosts see
// it, from the product's variant. One object file per deliverable defines
// kBuild, compiled with VANTREL_MONO 0 or 1.
#pragma once

#include <cstdint>

struct BuildVariant {
    int32_t uniqueID;
    int32_t numChannels;  // inputs = outputs = filtered channels
    const char* effectName;
    int32_t numCapabilities;  // how many of the capability list answer yes
};

extern const BuildVariant kBuild;
