// The shared object's entry points on Linux. Hosts look up "VSTPluginMain"
// first and fall back to "main"; both build the plug-in through vantrelMain.
// These two are the only names the library exports (vantrel.map).
#include "plugins/vst2/entry.h"

#define VANTREL_EXPORT extern "C" __attribute__((visibility("default")))

VANTREL_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) { return vantrelMain(audioMaster); }

// C++ does not allow a function called main with this type, so the alias is
// declared under another name and given the symbol "main".
VANTREL_EXPORT AEffect* vantrelMainAlias(audioMasterCallback audioMaster) __asm__("main")
    __attribute__((alias("VSTPluginMain")));
