#include "plugins/vst2/build_variant.h"

#include "platform/vst2/vst2_abi.h"
#include "product/variants.h"

#ifndef VANTREL_MONO
#error "VANTREL_MONO must be 0 (stereo) or 1 (mono)"
#endif

namespace {

using vantrel::product::Variant;

constexpr const Variant& kProduct =
    vantrel::product::kVariants[VANTREL_MONO ? vantrel::product::kMonoVariant : vantrel::product::kStereoVariant];

constexpr int32_t uniqueIdOf(const Variant& v) {
    return fourCharCode(v.ids.vst2UniqueId[0], v.ids.vst2UniqueId[1], v.ids.vst2UniqueId[2], v.ids.vst2UniqueId[3]);
}

// The stereo plug-in answers yes to every capability of the list; the mono
// one to all but the two that give two outputs ("1in2out", "2in2out").
constexpr int32_t kCapabilities = VANTREL_MONO ? 5 : 7;

}  // namespace

const BuildVariant kBuild = {uniqueIdOf(kProduct), kProduct.channels, kProduct.name, kCapabilities};
