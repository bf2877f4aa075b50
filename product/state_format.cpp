#include "product/state_format.h"

#include <cmath>
#include <cstring>

namespace vantrel::product {

namespace {

void putWord(uint8_t* out, uint32_t word) {
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(word >> (8 * i));
}

uint32_t getWord(const uint8_t* in) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t(in[i]) << (8 * i);
    return word;
}

constexpr std::size_t kVersionAt = sizeof kStateTag;
constexpr std::size_t kValuesAt = kVersionAt + 4;

}  // namespace

std::size_t encodeState(const StateValues& state, uint8_t (&bytes)[kZoomStateSize]) {
    std::memcpy(bytes, kStateTag, sizeof kStateTag);
    putWord(bytes + kVersionAt, state.zoom ? kZoomStateVersion : kStateVersion);
    for (int i = 0; i < kNumParams; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &state.values[i], sizeof bits);
        putWord(bytes + kValuesAt + 4 * i, bits);
    }
    if (!state.zoom) return kStateSize;
    putWord(bytes + kStateSize, state.zoom);
    return kZoomStateSize;
}

bool decodeState(const uint8_t* bytes, std::size_t size, StateValues& state) {
    if (!bytes || size < kStateSize) return false;
    if (std::memcmp(bytes, kStateTag, sizeof kStateTag) != 0) return false;
    const uint32_t version = getWord(bytes + kVersionAt);
    if (!(version == kStateVersion && size == kStateSize) && !(version == kZoomStateVersion && size == kZoomStateSize))
        return false;
    StateValues read;
    if (version == kZoomStateVersion) {
        read.zoom = getWord(bytes + kStateSize);
        // A zoom state always holds a zoom (following the host is version 1).
        if (read.zoom == 0 || read.zoom > kMaxStateZoom) return false;
    }
    for (int i = 0; i < kNumParams; ++i) {
        const uint32_t bits = getWord(bytes + kValuesAt + 4 * i);
        std::memcpy(&read.values[i], &bits, sizeof bits);
        if (!std::isfinite(read.values[i])) return false;
    }
    state = read;
    return true;
}

}  // namespace vantrel::product
