// The saved state of the formats that save bytes (CLAP, VST 3): a tag, a
// format version and the eight parameter values, little-endian, in engine
// index order. Version 2 adds one word after them: the editor's zoom chosen
// by the user (1, 2, 3; 0 follows the host). A state without a chosen zoom
// is written as version 1, as before, so that older builds still read it;
// both versions load.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/parameters.h"

namespace vantrel::product {

constexpr uint8_t kStateTag[4] = {'V', 'n', 't', 'r'};
constexpr uint32_t kStateVersion = 1;
constexpr uint32_t kZoomStateVersion = 2;
constexpr std::size_t kStateSize = sizeof kStateTag + 4 + 4 * kNumParams;
constexpr std::size_t kZoomStateSize = kStateSize + 4;
// Zooms above this are no editor's: a damaged state.
constexpr uint32_t kMaxStateZoom = 16;

struct StateValues {
    float values[kNumParams];
    uint32_t zoom = 0;
};

// Answers the bytes written: kStateSize without a zoom, else kZoomStateSize.
std::size_t encodeState(const StateValues& state, uint8_t (&bytes)[kZoomStateSize]);

// False, and state untouched, unless bytes holds exactly one state of
// either version with finite values (and a zoom of 1 to kMaxStateZoom).
bool decodeState(const uint8_t* bytes, std::size_t size, StateValues& state);

}  // namespace vantrel::product
