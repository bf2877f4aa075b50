#include "plugins/clap/variant.h"

#include <cstring>

#include "product/identity.h"
#include "product/maker_page.h"
#include "product/version.h"

namespace vantrel::clapfx {

namespace {

// The product's feature words are CLAP's own ("audio-effect", "filter",
// "stereo", "mono"): the descriptor lists them as they are.
constexpr clap::PluginDescriptor descriptorOf(const product::Variant& v) {
    return {clap::kVersion,        v.ids.clapId,          v.name,    product::kMaker, product::kMakerUrl, "", "",
            product::kVersionText, product::kDescription, v.features};
}

constexpr Variant variantOf(const clap::PluginDescriptor& descriptor, const product::Variant& v) {
    const bool stereo = v.channels == 2;
    return {&descriptor, v.channels, stereo ? clap::kPortStereo : clap::kPortMono, stereo ? "Stereo" : "Mono"};
}

constexpr clap::PluginDescriptor kDescriptors[kNumVariants] = {
    descriptorOf(product::kVariants[0]),
    descriptorOf(product::kVariants[1]),
};

constexpr Variant kVariants[kNumVariants] = {
    variantOf(kDescriptors[0], product::kVariants[0]),
    variantOf(kDescriptors[1], product::kVariants[1]),
};

}  // namespace

const Variant& variant(uint32_t index) { return kVariants[index < kNumVariants ? index : 0]; }

const Variant* findVariant(const char* pluginId) {
    if (!pluginId) return nullptr;
    for (const Variant& v : kVariants) {
        if (std::strcmp(v.descriptor->id, pluginId) == 0) return &v;
    }
    return nullptr;
}

}  // namespace vantrel::clapfx
