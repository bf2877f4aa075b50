#include "plugins/clap/variant.h"

#include <cstring>

#ifndef VANTREL_CLAP_ID_BASE
#error "VANTREL_CLAP_ID_BASE must name the reverse-domain base of the plug-in ids"
#endif
#ifndef VANTREL_MAKER_URL
#error "VANTREL_MAKER_URL must name the maker's web page"
#endif
#ifndef VANTREL_VERSION
#error "VANTREL_VERSION must hold the product version"
#endif

namespace vantrel::clapfx {

namespace {

const char* const kVendor = "Marrowvane";
const char* const kDescription =
    "A biquad filter whose coefficients glide to new random targets in time with the music";

const char* const kStereoFeatures[] = {clap::kFeatureAudioEffect, clap::kFeatureFilter, clap::kFeatureStereo, nullptr};
const char* const kMonoFeatures[] = {clap::kFeatureAudioEffect, clap::kFeatureFilter, clap::kFeatureMono, nullptr};

const clap::PluginDescriptor kStereoDescriptor = {clap::kVersion,
                                                  VANTREL_CLAP_ID_BASE ".stereo",
                                                  "Vantrel (stereo)",
                                                  kVendor,
                                                  VANTREL_MAKER_URL,
                                                  "",
                                                  "",
                                                  VANTREL_VERSION,
                                                  kDescription,
                                                  kStereoFeatures};
const clap::PluginDescriptor kMonoDescriptor = {clap::kVersion,
                                                VANTREL_CLAP_ID_BASE ".mono",
                                                "Vantrel (mono)",
                                                kVendor,
                                                VANTREL_MAKER_URL,
                                                "",
                                                "",
                                                VANTREL_VERSION,
                                                kDescription,
                                                kMonoFeatures};

const Variant kVariants[kNumVariants] = {
    {&kStereoDescriptor, 2, clap::kPortStereo, "Stereo"},
    {&kMonoDescriptor, 1, clap::kPortMono, "Mono"},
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
