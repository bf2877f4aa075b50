#include "tools/render/ChannelMap.h"

namespace vantrel::render {

void deinterleave(const float* interleaved, int32_t fileChannels, int32_t frames, float* const* inputs,
                  int32_t channels) {
    if (fileChannels > channels) {
        for (int32_t c = 0; c < channels; ++c) {
            const int32_t sources = (fileChannels - c + channels - 1) / channels;
            const float scale = 1.0f / static_cast<float>(sources);
            for (int32_t i = 0; i < frames; ++i) {
                float sum = 0.0f;
                for (int32_t source = c; source < fileChannels; source += channels)
                    sum += interleaved[i * fileChannels + source];
                inputs[c][i] = sum * scale;
            }
        }
        return;
    }
    for (int32_t c = 0; c < channels; ++c) {
        const int32_t source = c % fileChannels;
        for (int32_t i = 0; i < frames; ++i) inputs[c][i] = interleaved[i * fileChannels + source];
    }
}

void interleave(const float* const* outputs, int32_t channels, int32_t frames, float* interleaved) {
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c) interleaved[i * channels + c] = outputs[c][i];
}

void mixWithInput(float* const* outputs, int32_t channels, const float* const* inputs, int32_t inputChannels,
                  int32_t frames, float wet) {
    if (wet == 1.0f) return;
    const float dry = 1.0f - wet;
    for (int32_t c = 0; c < channels; ++c) {
        const float* input = inputs[c % inputChannels];
        for (int32_t i = 0; i < frames; ++i) outputs[c][i] = wet * outputs[c][i] + dry * input[i];
    }
}

}  // namespace vantrel::render
