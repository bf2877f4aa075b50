// The bad inputs a host can give the plug-in, each with the answer it gets:
// the answers that the plug-in's interface defines, and where it defines
// none, a safe one. The cases themselves are in hostile_cases.cpp, the one
// place where they are listed; hostile_test.cpp runs them on a
// PluginSession (the linked adaptor, and each shipped library: the DLLs
// under Wine, the Linux shared objects natively).
#pragma once

#include <string>
#include <vector>

#include "tests/support/plugin_session.h"

namespace hostile {

using namespace vantrel::testsupport;

// What a dispatcher call of the table passes as ptr.
enum class Pointer {
    kNull,
    kText,  // kTextBytes of sentinel, the last one a NUL
    kPin,   // a VstPinProperties filled with sentinel
};

// One dispatcher call: its answer, and that it writes nothing into the
// host's memory and changes none of the plug-in's parameters, program
// number or program name.
struct DispatchCase {
    std::string name;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    Pointer pointer;
    float opt;
    VstIntPtr answer;
};

// A case that needs more than one call: a whole session under a host.
struct SessionCase {
    std::string name;
    void (*run)(PluginSession& session);
};

const std::vector<DispatchCase>& dispatchCases();
const std::vector<SessionCase>& sessionCases();

// Opens a plug-in under an ordinary host, makes the call, checks it, closes.
void runDispatchCase(PluginSession& session, const DispatchCase& row);

}  // namespace hostile
