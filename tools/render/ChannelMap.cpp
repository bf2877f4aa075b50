#include "tools/render/ChannelMap.h"

namespace vantrel::render {

void deinterleave(const float* interleaved, int32_t fileChannels, int32_t frames, float* const* inputs,
                  int32_t channels) {
    if (channels == 1 && fileChannels > 1) {
        const float scale = 1.0f / static_cast<float>(fileChannels);
        for (int32_t i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int32_t c = 0; c < fileChannels; ++c) sum += interleaved[i * fileChannels + c];
            inputs[0][i] = sum * scale;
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

}  // namespace vantrel::render
