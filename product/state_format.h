// The saved state of the formats that save bytes (CLAP, VST 3): a tag, a
// format version and the eight parameter values, little-endian, in engine
// index order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/parameters.h"

namespace vantrel::product {

constexpr uint8_t kStateTag[4] = {'V', 'n', 't', 'r'};
constexpr uint32_t kStateVersion = 1;
constexpr std::size_t kStateSize = sizeof kStateTag + 4 + 4 * kNumParams;

struct StateValues {
    float values[kNumParams];
};

void encodeState(const StateValues& state, uint8_t (&bytes)[kStateSize]);

// False, and state untouched, unless bytes holds exactly one state of this
// version with finite values.
bool decodeState(const uint8_t* bytes, std::size_t size, StateValues& state);

}  // namespace vantrel::product
