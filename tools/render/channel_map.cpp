#include "tools/render/channel_map.h"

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

namespace {

// -3 dB: the gain of the centre, the surrounds and a kept LFE in each side.
constexpr float kFoldGain = 0.70710678f;
constexpr int32_t kLfe = 3;

}  // namespace

Downmix planDownmix(int32_t fileChannels, int32_t channels, bool keepLfe) {
    Downmix plan;
    plan.fileChannels = fileChannels;
    plan.channels = channels;
    plan.surround = (fileChannels == 6 || fileChannels == 8) && (channels == 1 || channels == 2);
    plan.lfe = plan.surround && keepLfe;
    return plan;
}

std::string describeDownmix(const Downmix& plan) {
    if (!plan.surround)
        return std::to_string(plan.fileChannels) + " channels mixed down to the " + std::to_string(plan.channels);
    return std::string(plan.fileChannels == 6 ? "5.1" : "7.1") + " folded to " +
           (plan.channels == 2 ? "stereo" : "mono") + " (centre and surrounds into both sides at -3 dB, LFE " +
           (plan.lfe ? "kept at -3 dB" : "dropped; --lfe keeps it") +
           (plan.channels == 1 ? ", then both sides mixed" : "") + ")";
}

void downmix(const float* interleaved, const Downmix& plan, int32_t frames, float* const* inputs) {
    if (!plan.surround) {
        deinterleave(interleaved, plan.fileChannels, frames, inputs, plan.channels);
        return;
    }
    // Left and right surrounds: 4 and 5, with 7.1's side pair 6 and 7.
    const bool seven = plan.fileChannels == 8;
    for (int32_t i = 0; i < frames; ++i) {
        const float* f = interleaved + static_cast<int64_t>(i) * plan.fileChannels;
        float shared = kFoldGain * f[2];
        if (plan.lfe) shared += kFoldGain * f[kLfe];
        float left = f[0] + shared + kFoldGain * f[4];
        float right = f[1] + shared + kFoldGain * f[5];
        if (seven) {
            left += kFoldGain * f[6];
            right += kFoldGain * f[7];
        }
        if (plan.channels == 2) {
            inputs[0][i] = left;
            inputs[1][i] = right;
        } else {
            inputs[0][i] = 0.5f * (left + right);
        }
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
