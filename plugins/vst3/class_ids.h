// The VST 3 classes of the module: one audio module class per product
// variant, named by the class id the product description holds.
#pragma once

#include <cstdint>

#include "platform/vst3/vst3_base.h"
#include "product/variants.h"

namespace vantrel::vst3fx {

constexpr vst3::Uid classIdOf(const product::Variant& v) {
    return vst3::makeUid(v.ids.vst3ClassId[0], v.ids.vst3ClassId[1], v.ids.vst3ClassId[2], v.ids.vst3ClassId[3]);
}

// The variant whose class id these 16 bytes are, or null.
inline const product::Variant* variantOfClass(const char* cid) {
    for (const product::Variant& v : product::kVariants) {
        if (vst3::sameUid(cid, classIdOf(v))) return &v;
    }
    return nullptr;
}

}  // namespace vantrel::vst3fx
