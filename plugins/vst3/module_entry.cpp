// The module's exports: GetPluginFactory everywhere, ModuleEntry and
// ModuleExit on Linux, InitDll and ExitDll on Windows. The module keeps no
// state of its own beyond the factory, so loading and unloading only answer.
#include "platform/vst3/vst3.h"
#include "plugins/vst3/plugin_factory.h"

#if defined(__GNUC__) && !defined(_WIN32)
#define VANTREL_VST3_EXPORT __attribute__((visibility("default")))
#else
#define VANTREL_VST3_EXPORT
#endif

extern "C" {

VANTREL_VST3_EXPORT vst3::IPluginFactory* VST3_ENTRY GetPluginFactory() { return vantrel::vst3fx::pluginFactory(); }

#if defined(_WIN32)
VANTREL_VST3_EXPORT bool VST3_ENTRY InitDll() { return true; }
VANTREL_VST3_EXPORT bool VST3_ENTRY ExitDll() { return true; }
#else
VANTREL_VST3_EXPORT bool VST3_ENTRY ModuleEntry(void*) { return true; }
VANTREL_VST3_EXPORT bool VST3_ENTRY ModuleExit() { return true; }
#endif
}
