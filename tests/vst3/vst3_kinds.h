// The two classes the tests expect of the module: literal values, since
// hosts' projects name a plug-in by its class id and it must never change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vst3/vst3_base.h"

namespace vantrel::vst3test {

struct Kind {
    const char* kind;
    const char* name;
    int32_t channels;
    vst3::Uid classId;
    const char* classIdText;  // the four words as written, as hosts print them
};

inline const Kind kKinds[] = {
    {"stereo", "Vantrel (stereo)", 2, vst3::makeUid(0x513CC91C, 0x61382FDD, 0xF0728000, 0xAE9B5268),
     "513CC91C61382FDDF0728000AE9B5268"},
    {"mono", "Vantrel (mono)", 1, vst3::makeUid(0x7E11BC03, 0xE0949ED8, 0x2CE0392C, 0x2D69ADED),
     "7E11BC03E0949ED82CE0392C2D69ADED"},
};

// The parameter ids, as saved in hosts' automation.
constexpr vst3::ParamID kRateId = 1, kTempoId = 2, kSmoothingId = 3;
constexpr vst3::ParamID kCoefficientIds[5] = {10, 11, 12, 13, 14};

// The seed interface's id, which only our tools know.
constexpr vst3::Uid kSeedIid = vst3::makeUid(0x71EB61C7, 0x838F7338, 0x2B137749, 0xFAE316C2);

}  // namespace vantrel::vst3test
