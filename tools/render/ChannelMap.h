// Moves audio between the interleaved frames of a file and the per-channel
// buffers of the effect, when their channel counts may differ.
#pragma once

#include <cstdint>

namespace vantrel::render {

// Fills `channels` effect inputs with `frames` frames taken from
// `interleaved`, which holds `fileChannels` channels per frame. Equal counts
// copy channel by channel; a one-channel file feeds every input; an effect
// with one input gets the mean of the file's channels; otherwise input c
// takes file channel c modulo the file's count.
void deinterleave(const float* interleaved, int32_t fileChannels, int32_t frames, float* const* inputs,
                  int32_t channels);

// Writes `frames` frames of `channels` effect outputs to `interleaved`.
void interleave(const float* const* outputs, int32_t channels, int32_t frames, float* interleaved);

}  // namespace vantrel::render
