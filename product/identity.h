// Who makes Vantrel and what it is, as every format and the editor's artwork
// tell it: the maker, the product's name, the maker's page (a build
// setting), the product line and the one-line description.
#pragma once

#ifndef VANTREL_MAKER_URL
#error "VANTREL_MAKER_URL must name the maker's web page"
#endif

namespace vantrel::product {

constexpr const char* kMaker = "Marrowvane";
// The product's own name: the editor's product tab, the start of each
// variant's name.
constexpr const char* kProductName = "Vantrel";
// The maker's web page: the editor's maker tab opens it, CLAP and LV2 hosts list it.
constexpr const char* kMakerUrl = VANTREL_MAKER_URL;
// The maker's line of effects that Vantrel belongs to; VST 2 hosts read it
// as the product. The plug-ins themselves are named by their variants.
constexpr const char* kProductLine = "Omnifray";
constexpr const char* kDescription =
    "A biquad filter whose coefficients glide to new random targets in time with the music";

}  // namespace vantrel::product
