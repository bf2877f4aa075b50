// The plug-in's entry point. The DLLs export it under the name "main"
// (see vantrel.def); native tests and benchmarks call it directly.
#pragma once

#include "platform/vst2/vst2_abi.h"

// Builds a new plug-in object for the host and returns its record, or null
// when the host is no VST 2 host or the object cannot be built.
extern "C" AEffect* VSTCALLBACK vantrelMain(audioMasterCallback audioMaster);
