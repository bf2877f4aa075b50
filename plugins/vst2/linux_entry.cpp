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

// The C++ runtime is linked into this library, and with it the runtime's
// reserve for exceptions thrown when memory runs out. A host that unloads
// the library (a scanner, a rescan) would lose that block on every unload;
// it is handed back when the library goes.
namespace __gnu_cxx {
void __freeres();
}

__attribute__((destructor)) static void releaseRuntimeReserve() { __gnu_cxx::__freeres(); }
