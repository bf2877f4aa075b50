// The two plug-ins of the CLAP file, stereo and mono: their descriptors,
// made from the product's variants, and what the adaptor needs to know of
// each.
#pragma once

#include <cstdint>

#include "platform/clap/clap_abi.h"
#include "product/variants.h"

namespace vantrel::clapfx {

struct Variant {
    const clap::PluginDescriptor* descriptor;
    int32_t channels;      // filtered channels: the port width in and out
    const char* portType;  // clap::kPortStereo or clap::kPortMono
    const char* portName;
};

constexpr uint32_t kNumVariants = uint32_t(product::kNumVariants);

// In the product's order: index 0 the stereo plug-in, 1 the mono one.
const Variant& variant(uint32_t index);
// The variant with this plug-in id, or null.
const Variant* findVariant(const char* pluginId);

}  // namespace vantrel::clapfx
