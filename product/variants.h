// The two plug-ins built from the one effect, stereo and mono: what each is
// called, how many channels it filters, and the id each format files it
// under. A format's adaptor reads its own column; a new format adds its ids
// to FormatIds, one field per row.
#pragma once

#include <cstdint>

#include "product/identity.h"

#ifndef VANTREL_CLAP_ID_BASE
#error "VANTREL_CLAP_ID_BASE must name the reverse-domain base of the CLAP plug-in ids"
#endif
#ifndef VANTREL_LV2_URI_BASE
#error "VANTREL_LV2_URI_BASE must name the LV2 bundle's URI base"
#endif

namespace vantrel::product {

// Saved in hosts' projects: a plug-in whose id changes is another plug-in.
struct FormatIds {
    const char* vst2UniqueId;  // the four characters of the VST 2 unique id
    const char* clapId;        // <VANTREL_CLAP_ID_BASE>.<key>
    const char* lv2Uri;        // <VANTREL_LV2_URI_BASE>#<key>
    // The VST 3 class id as its four published words: the MD5 of
    // "Marrowvane.Vantrel.vst3.<key>", taken once and written here; never
    // derived again, so that no change of names can move it.
    uint32_t vst3ClassId[4];
};

struct Variant {
    const char* key;   // "stereo", "mono": the variant in file and target names
    const char* name;  // the plug-in's name as hosts list it
    int32_t channels;  // filtered channels: inputs = outputs
    FormatIds ids;
    // What the plug-in is, in the feature words that CLAP defines and VST 3's
    // sub-categories share; null-terminated.
    const char* const* features;
};

inline constexpr const char* kStereoFeatures[] = {"audio-effect", "filter", "stereo", nullptr};
inline constexpr const char* kMonoFeatures[] = {"audio-effect", "filter", "mono", nullptr};

// In the order every format lists them: the stereo plug-in first.
inline constexpr Variant kVariants[] = {
    {"stereo",
     "Vantrel (stereo)",
     2,
     {"VtrS",
      VANTREL_CLAP_ID_BASE ".stereo",
      VANTREL_LV2_URI_BASE "#stereo",
      {0x513CC91C, 0x61382FDD, 0xF0728000, 0xAE9B5268}},
     kStereoFeatures},
    {"mono",
     "Vantrel (mono)",
     1,
     {"VtrM",
      VANTREL_CLAP_ID_BASE ".mono",
      VANTREL_LV2_URI_BASE "#mono",
      {0x7E11BC03, 0xE0949ED8, 0x2CE0392C, 0x2D69ADED}},
     kMonoFeatures},
};
constexpr int32_t kNumVariants = int32_t(sizeof kVariants / sizeof kVariants[0]);
constexpr int32_t kStereoVariant = 0;
constexpr int32_t kMonoVariant = 1;

constexpr bool startsWith(const char* text, const char* start) {
    return *start == '\0' || (*text == *start && startsWith(text + 1, start + 1));
}
static_assert(startsWith(kVariants[kStereoVariant].name, kProductName) &&
                  startsWith(kVariants[kMonoVariant].name, kProductName),
              "each variant is named after the product");

}  // namespace vantrel::product
