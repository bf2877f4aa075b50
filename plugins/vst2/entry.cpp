#include "plugins/vst2/entry.h"

#include <new>

#include "plugins/vst2/vantrel_plugin.h"

extern "C" AEffect* VSTCALLBACK vantrelMain(audioMasterCallback audioMaster) {
    if (!audioMaster) return nullptr;
    // A host that answers 0 speaks no VST 2; nothing is built for it.
    if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;

    // No exception may reach the host: a construction that throws (an
    // allocation of the editor kit failing) gives no plug-in.
    VantrelPlugin* plugin = nullptr;
    try {
        plugin = new (std::nothrow) VantrelPlugin(audioMaster);
    } catch (...) {
        return nullptr;
    }
    if (!plugin) return nullptr;
    if (plugin->constructionFailed()) {
        delete plugin;
        return nullptr;
    }
    return plugin->getAeffect();
}
