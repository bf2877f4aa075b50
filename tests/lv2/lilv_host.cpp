#include "tests/lv2/lilv_host.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>

#include <cstring>
#include <stdexcept>

namespace vantrel::lv2test {

Bundle& Bundle::get() {
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle() : worldPtr(lilv_world_new()) {
    LilvNode* path = lilv_new_file_uri(worldPtr, nullptr, VANTREL_LV2_BUNDLE "/");
    lilv_world_load_bundle(worldPtr, path);
    lilv_node_free(path);
}

const LilvPlugin* Bundle::plugin(const char* text) const {
    LilvNode* node = uri(text);
    const LilvPlugin* p = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(worldPtr), node);
    lilv_node_free(node);
    return p;
}

Instance::Instance(const char* uri, double sampleRate, InstanceOptions options)
    : sequence(new uint64_t[kSequenceBytes / sizeof(uint64_t)]) {
    Bundle& bundle = Bundle::get();
    lv2Plugin = bundle.plugin(uri);
    if (!lv2Plugin) return;
    LV2_Feature mapFeature = {LV2_URID__map, map.mapFeature()};
    const LV2_Feature* withMap[] = {&mapFeature, nullptr};
    const LV2_Feature* none[] = {nullptr};
    instance = lilv_plugin_instantiate(lv2Plugin, sampleRate, options.withMap ? withMap : none);
    if (!instance) return;

    LilvNode* audio = bundle.uri(LV2_CORE__AudioPort);
    LilvNode* control = bundle.uri(LV2_CORE__ControlPort);
    LilvNode* atom = bundle.uri(LV2_ATOM__AtomPort);
    LilvNode* input = bundle.uri(LV2_CORE__InputPort);
    const uint32_t ports = lilv_plugin_get_num_ports(lv2Plugin);
    controls.assign(ports, 0.0f);
    controlSymbols.assign(ports, "");
    std::vector<float> defaults(ports, 0.0f);
    lilv_plugin_get_port_ranges_float(lv2Plugin, nullptr, nullptr, defaults.data());
    for (uint32_t i = 0; i < ports; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(lv2Plugin, i);
        const bool isInput = lilv_port_is_a(lv2Plugin, port, input);
        if (lilv_port_is_a(lv2Plugin, port, control)) {
            controls[i] = defaults[i];
            controlSymbols[i] = lilv_node_as_string(lilv_port_get_symbol(lv2Plugin, port));
            lilv_instance_connect_port(instance, i, &controls[i]);
        } else if (lilv_port_is_a(lv2Plugin, port, atom)) {
            timePort = i;
            timeConnected = options.connectTime;
            lilv_instance_connect_port(instance, i, timeConnected ? sequence.get() : nullptr);
        } else if (lilv_port_is_a(lv2Plugin, port, audio)) {
            (isInput ? audioIn : audioOut).push_back(i);
        }
    }
    for (LilvNode* n : {audio, control, atom, input}) lilv_node_free(n);
    lilv_instance_activate(instance);
}

Instance::~Instance() {
    if (!instance) return;
    lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

float& Instance::control(const char* symbol) {
    for (std::size_t i = 0; i < controlSymbols.size(); ++i)
        if (controlSymbols[i] == symbol) return controls[i];
    throw std::runtime_error(std::string("no control port ") + symbol);
}

void Instance::sendPositions(const std::vector<Position>& positions) {
    writer.begin(sequence.get(), kSequenceBytes);
    for (const Position& p : positions) writer.add(p);
    writer.end();
    positionsPending = true;
}

void Instance::run(float* const* in, float* const* out, uint32_t frames) {
    if (timeConnected && !positionsPending) {
        writer.begin(sequence.get(), kSequenceBytes);
        writer.end();
    }
    positionsPending = false;
    for (std::size_t c = 0; c < audioIn.size(); ++c) {
        lilv_instance_connect_port(instance, audioIn[c], in[c]);
        lilv_instance_connect_port(instance, audioOut[c], out[c]);
    }
    lilv_instance_run(instance, frames);
}

}  // namespace vantrel::lv2test
