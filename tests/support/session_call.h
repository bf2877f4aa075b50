// One call that a plug-in made to a test's host callback, as every test
// host records it.
#pragma once

#include <string>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::testsupport {

struct SessionCall {
    VstInt32 opcode;
    bool withEffect;  // the record was passed
    VstInt32 index;
    VstIntPtr value;
    bool withPointer;  // ptr was not null
    float opt;
    std::string text;  // the capability text of audioMasterCanDo, else ""
};

}  // namespace vantrel::testsupport
