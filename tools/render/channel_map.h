// Moves audio between the interleaved frames of a file and the per-channel
// buffers of the effect, when their channel counts may differ.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::render {

// Fills `channels` effect inputs with `frames` frames taken from
// `interleaved`, which holds `fileChannels` channels per frame. Equal counts
// copy channel by channel; with fewer file channels input c takes file
// channel c modulo the file's count (a one-channel file feeds every input);
// with more, input c gets the mean of file channels c, c + channels, ...
// (an effect with one input hears the mean of them all).
void deinterleave(const float* interleaved, int32_t fileChannels, int32_t frames, float* const* inputs,
                  int32_t channels);

// How a file's channels reach the effect's inputs when there are more of
// them than inputs (--downmix): 5.1 (L R C LFE Ls Rs) and 7.1 (L R C LFE Lb
// Rb Ls Rs) fold to two sides the standard way, the centre and the surrounds
// at -3 dB into both, the LFE dropped unless kept (then at -3 dB into both);
// a mono effect hears the mean of the two sides. Other layouts take the
// means of deinterleave.
struct Downmix {
    int32_t fileChannels = 0;
    int32_t channels = 0;
    bool surround = false;
    bool lfe = false;
};

Downmix planDownmix(int32_t fileChannels, int32_t channels, bool keepLfe);

// What the downmix does, for stderr: "5.1 folded to stereo (...)".
std::string describeDownmix(const Downmix& downmix);

// Fills the effect inputs as planned; other plans than surround ones go to
// deinterleave.
void downmix(const float* interleaved, const Downmix& plan, int32_t frames, float* const* inputs);

// Writes `frames` frames of `channels` effect outputs to `interleaved`.
void interleave(const float* const* outputs, int32_t channels, int32_t frames, float* interleaved);

// Blends the effect's outputs with its inputs in place: output c becomes
// wet * output + (1 - wet) * input (c modulo the input count), for `frames`
// frames. wet 1 leaves the outputs as they are.
void mixWithInput(float* const* outputs, int32_t channels, const float* const* inputs, int32_t inputChannels,
                  int32_t frames, float wet);

}  // namespace vantrel::render
