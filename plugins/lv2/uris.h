// The bundle's plug-ins and URIs: the product's variants under the base that
// the build sets (VANTREL_LV2_URI_BASE, a CMake cache setting), and the UI.
#pragma once

#include "product/variants.h"

namespace vantrel::lv2 {

// The two plug-ins of the bundle, in descriptor order.
struct PluginVariant {
    const char* uri;
    const char* name;
    int channels;
};

constexpr PluginVariant variantOf(const product::Variant& v) { return {v.ids.lv2Uri, v.name, v.channels}; }

constexpr int kNumVariants = product::kNumVariants;
constexpr PluginVariant kVariants[kNumVariants] = {variantOf(product::kVariants[0]), variantOf(product::kVariants[1])};

constexpr const char* kStereoUri = product::kVariants[product::kStereoVariant].ids.lv2Uri;
constexpr const char* kMonoUri = product::kVariants[product::kMonoVariant].ids.lv2Uri;
constexpr const char* kUiUri = VANTREL_LV2_URI_BASE "#ui";

constexpr const char* kDspBinary = "vantrel_lv2.so";
constexpr const char* kUiBinary = "vantrel_lv2_ui.so";

}  // namespace vantrel::lv2
