#include "plugins/clap/plugin_tables.h"

#include <cstdio>
#include <cstring>

#include "plugins/clap/clap_plugin.h"
#include "plugins/clap/gui.h"
#include "plugins/clap/param_table.h"
#include "plugins/clap/param_text.h"

namespace vantrel::clapfx {

namespace {

ClapPlugin& self(const clap::Plugin* p) { return ClapPlugin::of(p); }

// ---- Plug-in ----

bool CLAP_ABI init(const clap::Plugin* p) { return self(p).init(); }
void CLAP_ABI destroy(const clap::Plugin* p) { delete &self(p); }
bool CLAP_ABI activate(const clap::Plugin* p, double rate, uint32_t, uint32_t) { return self(p).activate(rate); }
void CLAP_ABI deactivate(const clap::Plugin* p) { self(p).deactivate(); }
bool CLAP_ABI startProcessing(const clap::Plugin*) { return true; }
void CLAP_ABI stopProcessing(const clap::Plugin*) {}
void CLAP_ABI reset(const clap::Plugin* p) { self(p).reset(); }
int32_t CLAP_ABI process(const clap::Plugin* p, const clap::Process* process) {
    return process ? self(p).process(*process) : clap::kProcessError;
}
const void* CLAP_ABI getExtension(const clap::Plugin* p, const char* id) {
    if (!id) return nullptr;
    if (const void* table = commonExtension(id)) return table;
    return guiExtension(self(p), id);
}
void CLAP_ABI onMainThread(const clap::Plugin*) {}

// ---- Audio ports: one in, one out, the same buffers allowed ----

uint32_t CLAP_ABI portCount(const clap::Plugin*, bool) { return 1; }
bool CLAP_ABI portGet(const clap::Plugin* p, uint32_t index, bool isInput, clap::AudioPortInfo* info) {
    if (index != 0 || !info) return false;
    const Variant& v = self(p).variant();
    std::memset(info, 0, sizeof *info);
    info->id = 0;
    std::snprintf(info->name, sizeof info->name, "%s %s", v.portName, isInput ? "in" : "out");
    info->flags = clap::kAudioPortIsMain;
    info->channel_count = uint32_t(v.channels);
    info->port_type = v.portType;
    info->in_place_pair = 0;
    return true;
}
const clap::PluginAudioPorts kAudioPorts = {portCount, portGet};

// ---- Parameters ----

uint32_t CLAP_ABI paramCount(const clap::Plugin*) { return kNumParams; }
bool CLAP_ABI paramInfo(const clap::Plugin*, uint32_t index, clap::ParamInfo* info) {
    if (index >= uint32_t(kNumParams) || !info) return false;
    const ParamEntry& entry = kParamTable[index];
    std::memset(info, 0, sizeof *info);
    info->id = entry.id;
    info->flags = paramFlags(entry);
    info->cookie = nullptr;
    std::snprintf(info->name, sizeof info->name, "%s", entry.name);
    std::snprintf(info->module, sizeof info->module, "%s", entry.group);
    info->min_value = entry.minValue;
    info->max_value = entry.maxValue;
    info->default_value = entry.defaultValue;
    return true;
}
bool CLAP_ABI paramValue(const clap::Plugin* p, clap::Id id, double* value) { return self(p).paramValue(id, value); }
bool CLAP_ABI paramToText(const clap::Plugin*, clap::Id id, double value, char* text, uint32_t size) {
    return valueToText(indexOfParamId(id), value, text, size);
}
bool CLAP_ABI paramFromText(const clap::Plugin*, clap::Id id, const char* text, double* value) {
    return textToValue(indexOfParamId(id), text, value);
}
void CLAP_ABI paramFlush(const clap::Plugin* p, const clap::InputEvents* in, const clap::OutputEvents* out) {
    self(p).flush(in, out);
}
const clap::PluginParams kParams = {paramCount, paramInfo, paramValue, paramToText, paramFromText, paramFlush};

// ---- State, latency ----

bool CLAP_ABI stateSave(const clap::Plugin* p, const clap::OutputStream* stream) { return self(p).save(stream); }
bool CLAP_ABI stateLoad(const clap::Plugin* p, const clap::InputStream* stream) { return self(p).load(stream); }
const clap::PluginState kState = {stateSave, stateLoad};

uint32_t CLAP_ABI latency(const clap::Plugin*) { return 0; }
const clap::PluginLatency kLatency = {latency};

}  // namespace

clap::Plugin pluginTable(const clap::PluginDescriptor* descriptor, ClapPlugin* instance) {
    return {descriptor,      instance,       init,  destroy, activate,     deactivate,
            startProcessing, stopProcessing, reset, process, getExtension, onMainThread};
}

const void* commonExtension(const char* id) {
    if (std::strcmp(id, clap::kExtAudioPorts) == 0) return &kAudioPorts;
    if (std::strcmp(id, clap::kExtParams) == 0) return &kParams;
    if (std::strcmp(id, clap::kExtState) == 0) return &kState;
    if (std::strcmp(id, clap::kExtLatency) == 0) return &kLatency;
    return nullptr;
}

}  // namespace vantrel::clapfx
