#include "tools/render/level.h"
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vantrel::render;

namespace {

TEST(Level, PeakIsTheLargestMagnitudeOverAllBlocks) {
    PeakMeter meter;
    const float first[] = {0.25f, -1.5f, 0.0f};
    const float second[] = {1.25f, -0.5f};
    meter.add(first, 3);
    meter.add(second, 2);
    EXPECT_EQ(meter.peak(), 1.5f);
    EXPECT_TRUE(meter.finite());
    EXPECT_FLOAT_EQ(normalizationGain(meter.peak(), meter.finite(), 0.75f), 0.5f);
}

TEST(Level, SilentOrNonFiniteRendersKeepTheirLevel) {
    EXPECT_EQ(normalizationGain(0.0f, true, kNormalizedPeak), 1.0f);
    PeakMeter meter;
    const float samples[] = {0.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    meter.add(samples, 3);
    EXPECT_FALSE(meter.finite());
    EXPECT_EQ(meter.peak(), 0.5f);
    EXPECT_EQ(normalizationGain(meter.peak(), meter.finite(), kNormalizedPeak), 1.0f);
}

}  // namespace
