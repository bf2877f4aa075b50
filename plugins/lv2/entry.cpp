// The DSP library's entry: one descriptor per variant, the instance calls
// forwarded to vantrel::lv2::Plugin. No exception reaches the host.
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <new>

#include "plugins/lv2/plugin.h"
#include "plugins/lv2/uris.h"

namespace {

using vantrel::lv2::Plugin;

Plugin* self(LV2_Handle handle) { return static_cast<Plugin*>(handle); }

const LV2_URID_Map* findMap(const LV2_Feature* const* features) {
    for (int i = 0; features && features[i]; ++i) {
        if (features[i]->URI && std::strcmp(features[i]->URI, LV2_URID__map) == 0)
            return static_cast<const LV2_URID_Map*>(features[i]->data);
    }
    return nullptr;
}

template <int Variant>
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features) {
    try {
        return new (std::nothrow) Plugin(vantrel::lv2::kVariants[Variant].channels, sampleRate, findMap(features));
    } catch (...) {
        return nullptr;
    }
}

void connectPort(LV2_Handle h, uint32_t port, void* data) { self(h)->connect(port, data); }
void activate(LV2_Handle h) { self(h)->activate(); }
void run(LV2_Handle h, uint32_t frames) { self(h)->run(frames); }
void deactivate(LV2_Handle h) { self(h)->deactivate(); }
void cleanup(LV2_Handle h) { delete self(h); }
const void* extensionData(const char*) { return nullptr; }

const LV2_Descriptor kDescriptors[vantrel::lv2::kNumVariants] = {
    {vantrel::lv2::kVariants[0].uri, instantiate<0>, connectPort, activate, run, deactivate, cleanup, extensionData},
    {vantrel::lv2::kVariants[1].uri, instantiate<1>, connectPort, activate, run, deactivate, cleanup, extensionData},
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index < uint32_t(vantrel::lv2::kNumVariants) ? &kDescriptors[index] : nullptr;
}
