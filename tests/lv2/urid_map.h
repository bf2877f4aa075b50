// A host's URID map for the tests: URIs numbered from 1 in order of first use.
#pragma once

#include <lv2/urid/urid.h>

#include <string>
#include <vector>

namespace vantrel::lv2test {

class UridMap {
public:
    UridMap() : feature{this, &UridMap::mapUri}, unmapFeature{this, &UridMap::unmapUri} {}
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;

    LV2_URID map(const char* uri) { return mapUri(this, uri); }
    LV2_URID_Map* mapFeature() { return &feature; }
    LV2_URID_Unmap* unmap() { return &unmapFeature; }

private:
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
        auto& uris = static_cast<UridMap*>(handle)->uris;
        for (std::size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri) return LV2_URID(i + 1);
        uris.emplace_back(uri);
        return LV2_URID(uris.size());
    }
    static const char* unmapUri(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
        auto& uris = static_cast<UridMap*>(handle)->uris;
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }

    std::vector<std::string> uris;
    LV2_URID_Map feature;
    LV2_URID_Unmap unmapFeature;
};

}  // namespace vantrel::lv2test
