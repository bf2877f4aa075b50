// Who makes Vantrel and what it is, as every format and the editor's artwork
// tell it: the maker, the product's name, the product line and the one-line
// description. The maker's page is a build setting (maker_page.h).
#pragma once

namespace vantrel::product {

constexpr const char* kMaker = "Marrowvane";
// The product's own name: the editor's product tab, the start of each
// variant's name.
constexpr const char* kProductName = "Vantrel";
// The maker's line of effects that Vantrel belongs to; VST 2 hosts read it
// as the product. The plug-ins themselves are named by their variants.
constexpr const char* kProductLine = "Omnifray";
constexpr const char* kDescription =
    "A biquad filter whose coefficients glide to new random targets in time with the music";

}  // namespace vantrel::product
