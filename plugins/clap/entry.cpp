// The library's one export, clap_entry, and the plug-in factory behind it.
#include <cstring>
#include <new>

#include "platform/clap/clap_abi.h"
#include "plugins/clap/clap_plugin.h"
#include "plugins/clap/variant.h"

namespace {

using vantrel::clapfx::ClapPlugin;

bool CLAP_ABI entryInit(const char*) { return true; }
void CLAP_ABI entryDeinit() {}

uint32_t CLAP_ABI pluginCount(const clap::PluginFactory*) { return vantrel::clapfx::kNumVariants; }

const clap::PluginDescriptor* CLAP_ABI pluginDescriptor(const clap::PluginFactory*, uint32_t index) {
    return index < vantrel::clapfx::kNumVariants ? vantrel::clapfx::variant(index).descriptor : nullptr;
}

const clap::Plugin* CLAP_ABI createPlugin(const clap::PluginFactory*, const clap::Host* host, const char* id) {
    if (!host || !host->get_extension || !clap::versionIsCompatible(host->clap_version)) return nullptr;
    const vantrel::clapfx::Variant* variant = vantrel::clapfx::findVariant(id);
    if (!variant) return nullptr;
    // No exception may reach the host.
    try {
        ClapPlugin* plugin = new (std::nothrow) ClapPlugin(host, *variant);
        return plugin ? plugin->record() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

const clap::PluginFactory kFactory = {pluginCount, pluginDescriptor, createPlugin};

const void* CLAP_ABI getFactory(const char* id) {
    return id && std::strcmp(id, clap::kPluginFactoryId) == 0 ? &kFactory : nullptr;
}

}  // namespace

extern "C" {
#if defined(__GNUC__) && !defined(_WIN32)
__attribute__((visibility("default")))
#endif
extern const clap::PluginEntry clap_entry;
const clap::PluginEntry clap_entry = {clap::kVersion, entryInit, entryDeinit, getFactory};
}
