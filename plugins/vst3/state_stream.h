// The product's saved state through a host's IBStream: written whole over
// as many calls as the stream takes, read until its end.
#pragma once

#include "platform/vst3/vst3_stream.h"
#include "product/state_format.h"

namespace vantrel::vst3fx {

// False when the stream is null or fails or stops taking bytes.
bool writeState(vst3::IBStream* stream, const product::StateValues& state);
// False, state untouched, unless the stream holds exactly one state.
bool readState(vst3::IBStream* stream, product::StateValues& state);

}  // namespace vantrel::vst3fx
