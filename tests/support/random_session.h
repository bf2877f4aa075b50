// A host session made from a seed, for comparing two runs of the plug-in
// sample for sample: blocks of 0 to 700 frames through both audio entries,
// with separate, in-place, crossed and shared buffers; inputs from noise to
// the denormal range, values near the flush threshold, huge values,
// infinities and NaN; and between blocks new coefficients (any float),
// smoothing, rate and tempo, and now and then a suspend and resume. The host
// plays a transport at 120 bpm. The same seed gives the same session on every
// platform and width.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::testsupport {

// Plays `blocks` blocks of the session of `seed` on `effect` (open, sample
// rate and block size set, resumed), whose host answers each time request
// with `record`, kept up to date here. Returns every output sample of every
// block, then the five coefficient parameters after the block.
std::vector<float> playRandomSession(AEffect* effect, VstTimeInfo& record, uint64_t seed, int blocks);

// The largest block the session plays; hosts announce it as the block size.
constexpr int32_t kRandomSessionMaxFrames = 700;

// FNV-1a over the bytes of the samples.
uint64_t hashSamples(const std::vector<float>& samples);

}  // namespace vantrel::testsupport
