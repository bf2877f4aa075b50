// The function tables a host calls: the plug-in record and the extensions
// audio-ports, params, state and latency. Each entry finds its instance
// through plugin_data and forwards to ClapPlugin. The editor's tables are
// in gui.h.
#pragma once

#include "platform/clap/clap_abi.h"

namespace vantrel::clapfx {

class ClapPlugin;

// The plug-in record of instance, for descriptor.
clap::Plugin pluginTable(const clap::PluginDescriptor* descriptor, ClapPlugin* instance);

// The extension table for id that every instance offers, or null.
const void* commonExtension(const char* id);

}  // namespace vantrel::clapfx
