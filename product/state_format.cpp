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

void encodeState(const StateValues& state, uint8_t (&bytes)[kStateSize]) {
    std::memcpy(bytes, kStateTag, sizeof kStateTag);
    putWord(bytes + kVersionAt, kStateVersion);
    for (int i = 0; i < kNumParams; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &state.values[i], sizeof bits);
        putWord(bytes + kValuesAt + 4 * i, bits);
    }
}

bool decodeState(const uint8_t* bytes, std::size_t size, StateValues& state) {
    if (!bytes || size != kStateSize) return false;
    if (std::memcmp(bytes, kStateTag, sizeof kStateTag) != 0) return false;
    if (getWord(bytes + kVersionAt) != kStateVersion) return false;
    StateValues read;
    for (int i = 0; i < kNumParams; ++i) {
        const uint32_t bits = getWord(bytes + kValuesAt + 4 * i);
        std::memcpy(&read.values[i], &bits, sizeof bits);
        if (!std::isfinite(read.values[i])) return false;
    }
    state = read;
    return true;
}

}  // namespace vantrel::product
