#include "tools/render/ChannelMap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel::render;

namespace {

struct MapCase {
    int32_t fileChannels, channels;
    std::vector<float> interleaved;               // 2 frames
    std::vector<std::vector<float>> expected;     // per effect channel
};

TEST(ChannelMap, FeedsEveryEffectInput) {
    const MapCase cases[] = {
        {2, 2, {1, 2, 3, 4}, {{1, 3}, {2, 4}}},
        {1, 2, {1, 2}, {{1, 2}, {1, 2}}},
        {2, 1, {1, 3, -2, 4}, {{2, 1}}},
        {3, 2, {1, 2, 3, 4, 5, 6}, {{1, 4}, {2, 5}}},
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

}  // namespace
