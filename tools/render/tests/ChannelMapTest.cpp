#include "tools/render/ChannelMap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel::render;

namespace {

struct MapCase {
    int32_t fileChannels, channels;
    std::vector<float> interleaved;            // 2 frames
    std::vector<std::vector<float>> expected;  // per effect channel
};

TEST(ChannelMap, FeedsEveryEffectInput) {
    const MapCase cases[] = {
        {2, 2, {1, 2, 3, 4}, {{1, 3}, {2, 4}}},
        {1, 2, {1, 2}, {{1, 2}, {1, 2}}},
        {2, 1, {1, 3, -2, 4}, {{2, 1}}},
        // More file channels: each input hears the mean of its share, none is lost.
        {3, 2, {1, 2, 3, 4, 5, 6}, {{2, 5}, {2, 5}}},
        {6, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {{3, 9}, {4, 10}}},
        {2, 4, {1, 2, 3, 4}, {{1, 3}, {2, 4}, {1, 3}, {2, 4}}},
        {1, 1, {7, 8}, {{7, 8}}},
    };
    for (const MapCase& c : cases) {
        std::vector<std::vector<float>> inputs(c.channels, std::vector<float>(2, -99.0f));
        std::vector<float*> pointers;
        for (auto& channel : inputs) pointers.push_back(channel.data());
        deinterleave(c.interleaved.data(), c.fileChannels, 2, pointers.data(), c.channels);
        EXPECT_EQ(inputs, c.expected) << c.fileChannels << " to " << c.channels;
    }
}

TEST(ChannelMap, InterleavesOutputsFrameByFrame) {
    std::vector<float> left = {1, 3, 5}, right = {2, 4, 6};
    const float* outputs[] = {left.data(), right.data()};
    std::vector<float> interleaved(6, 0.0f);
    interleave(outputs, 2, 3, interleaved.data());
    EXPECT_EQ(interleaved, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST(ChannelMap, MixBlendsEachOutputWithItsInput) {
    std::vector<float> wetLeft = {1, 1}, wetRight = {-1, 0};
    std::vector<float> dry = {0, 3};  // one input feeds both outputs
    float* outputs[] = {wetLeft.data(), wetRight.data()};
    const float* inputs[] = {dry.data()};
    mixWithInput(outputs, 2, inputs, 1, 2, 0.25f);
    EXPECT_EQ(wetLeft, (std::vector<float>{0.25f, 2.5f}));
    EXPECT_EQ(wetRight, (std::vector<float>{-0.25f, 2.25f}));
    mixWithInput(outputs, 2, inputs, 1, 2, 0.0f);
    EXPECT_EQ(wetLeft, dry);
}

}  // namespace
