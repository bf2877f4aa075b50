#include "tools/render/channel_map.h"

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

struct FoldCase {
    int32_t fileChannels, channels;
    bool lfe;
    int32_t source;     // the one file channel with signal (1.0)
    float left, right;  // what each side hears (right unused for mono)
};

TEST(ChannelMap, SurroundFoldsTheStandardWay) {
    constexpr float g = 0.70710678f;
    const FoldCase cases[] = {
        // 5.1: L R C LFE Ls Rs.
        {6, 2, false, 0, 1, 0},
        {6, 2, false, 1, 0, 1},
        {6, 2, false, 2, g, g},
        {6, 2, false, 3, 0, 0},
        {6, 2, true, 3, g, g},
        {6, 2, false, 4, g, 0},
        {6, 2, false, 5, 0, g},
        // 7.1: L R C LFE Lb Rb Ls Rs.
        {8, 2, false, 2, g, g},
        {8, 2, false, 3, 0, 0},
        {8, 2, false, 4, g, 0},
        {8, 2, false, 5, 0, g},
        {8, 2, false, 6, g, 0},
        {8, 2, false, 7, 0, g},
        // Mono: the mean of the two sides.
        {6, 1, false, 2, g, 0},
        {6, 1, false, 0, 0.5f, 0},
        {8, 1, true, 3, g, 0},
    };
    for (const FoldCase& c : cases) {
        std::vector<float> frame(static_cast<std::size_t>(c.fileChannels), 0.0f);
        frame[static_cast<std::size_t>(c.source)] = 1.0f;
        float left = -9.0f, right = -9.0f;
        float* inputs[] = {&left, &right};
        const Downmix plan = planDownmix(c.fileChannels, c.channels, c.lfe);
        ASSERT_TRUE(plan.surround);
        downmix(frame.data(), plan, 1, inputs);
        EXPECT_FLOAT_EQ(left, c.left) << c.fileChannels << " to " << c.channels << ", channel " << c.source;
        if (c.channels == 2) {
            EXPECT_FLOAT_EQ(right, c.right) << c.fileChannels << ", channel " << c.source;
        }
    }
}

TEST(ChannelMap, OtherLayoutsKeepTheMeans) {
    const Downmix plan = planDownmix(4, 2, true);
    EXPECT_FALSE(plan.surround);
    EXPECT_EQ(describeDownmix(plan), "4 channels mixed down to the 2");
    const float frame[] = {1, 2, 3, 4};
    float left = 0, right = 0;
    float* inputs[] = {&left, &right};
    downmix(frame, plan, 1, inputs);
    EXPECT_EQ(left, 2.0f);
    EXPECT_EQ(right, 3.0f);
    EXPECT_NE(describeDownmix(planDownmix(6, 2, false)).find("5.1 folded to stereo"), std::string::npos);
    EXPECT_NE(describeDownmix(planDownmix(8, 2, false)).find("LFE dropped"), std::string::npos);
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
