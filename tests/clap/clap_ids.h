// The plug-in ids the tests expect, from the build setting.
#pragma once

#include <string>

namespace vantrel::claptest {

inline const std::string kStereoId = std::string(VANTREL_CLAP_ID_BASE) + ".stereo";
inline const std::string kMonoId = std::string(VANTREL_CLAP_ID_BASE) + ".mono";

struct Kind {
    const char* name;
    std::string id;
    uint32_t channels;
};
inline const Kind kKinds[] = {{"stereo", kStereoId, 2}, {"mono", kMonoId, 1}};

}  // namespace vantrel::claptest
