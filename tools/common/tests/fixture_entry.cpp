// A shared library with a plug-in entry that gives no effect: what the
// loader must find, without being a plug-in.
#include "platform/vst2/vst2_abi.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) { return nullptr; }
