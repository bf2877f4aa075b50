// The bundle's URIs, under the base that the build sets
// (VANTREL_LV2_URI_BASE, a CMake cache setting).
#pragma once

#ifndef VANTREL_LV2_URI_BASE
#error "VANTREL_LV2_URI_BASE must name the bundle's URI base"
#endif

namespace vantrel::lv2 {

constexpr const char* kStereoUri = VANTREL_LV2_URI_BASE "#stereo";
constexpr const char* kMonoUri = VANTREL_LV2_URI_BASE "#mono";
constexpr const char* kUiUri = VANTREL_LV2_URI_BASE "#ui";

// The two plug-ins of the bundle, in descriptor order.
struct PluginVariant {
    const char* uri;
    const char* name;
    int channels;
};
constexpr PluginVariant kVariants[] = {
    {kStereoUri, "Vantrel (stereo)", 2},
    {kMonoUri, "Vantrel (mono)", 1},
};
constexpr int kNumVariants = 2;

constexpr const char* kDspBinary = "vantrel_lv2.so";
constexpr const char* kUiBinary = "vantrel_lv2_ui.so";

}  // namespace vantrel::lv2
