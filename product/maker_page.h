// The maker's web page, a build setting (VANTREL_MAKER_URL): the editor's
// maker tab opens it, CLAP and LV2 hosts list it.
#pragma once

#ifndef VANTREL_MAKER_URL
#error "VANTREL_MAKER_URL must name the maker's web page"
#endif

namespace vantrel::product {

constexpr const char* kMakerUrl = VANTREL_MAKER_URL;

}  // namespace vantrel::product
