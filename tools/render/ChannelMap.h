// Moves audio between the interleaved frames of a file and the per-channel
// buffers of the effect, when their channel counts may differ.
#pragma once

#include <cstdint>

namespace vantrel::render {

// Fills `channels` effect inputs with `frames` frames taken from
// `interleaved`, which holds `fileChannels` channels per frame. Equal counts
// copy channel by channel; with fewer file channels input c takes file
// channel c modulo the file's count (a one-channel file feeds every input);
// with more, input c gets the mean of file channels c, c + channels, ...
// (an effect with one input hears the mean of them all).
void deinterleave(const float* interleaved, int32_t fileChannels, int32_t frames, float* const* inputs,
                  int32_t channels);

// Writes `frames` frames of `channels` effect outputs to `interleaved`.
void interleave(const float* const* outputs, int32_t channels, int32_t frames, float* interleaved);

// Blends the effect's outputs with its inputs in place: output c becomes
// wet * output + (1 - wet) * input (c modulo the input count), for `frames`
// frames. wet 1 leaves the outputs as they are.
void mixWithInput(float* const* outputs, int32_t channels, const float* const* inputs, int32_t inputChannels,
                  int32_t frames, float wet);

}  // namespace vantrel::render
