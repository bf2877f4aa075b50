#include "tools/render/rate_value.h"

#include <gtest/gtest.h>

#include "engine/sync_rate_table.h"

using namespace vantrel::render;

namespace {

// The value chosen for an entry must land on that entry under the effect's
// own lookup rule, with room on both sides.
TEST(RateValue, EveryEntryValueSelectsThatEntry) {
    for (int k = 0; k < kNumSyncRates; ++k) {
        const float value = rateValueForIndex(k);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        EXPECT_EQ(rateIndex(value), k) << "entry " << k;
        if (k < kNumSyncRates - 1) {
            EXPECT_EQ(rateIndex(value * 0.999f), k) << "entry " << k;
            EXPECT_EQ(rateIndex(value * 1.001f), k) << "entry " << k;
        }
    }
}

TEST(RateValue, FindsLabelsExactlyThenIgnoringCase) {
    const std::vector<std::string> labels = {"1/6", "1", "infinity", "Infinity"};
    EXPECT_EQ(findRateLabel(labels, "1"), 1);
    EXPECT_EQ(findRateLabel(labels, "Infinity"), 3);
    EXPECT_EQ(findRateLabel(labels, "INFINITY"), 2);
    EXPECT_EQ(findRateLabel(labels, "1/7"), -1);
    EXPECT_EQ(findRateLabel(labels, ""), -1);
    EXPECT_EQ(joinLabels({"1/6", "1"}), "1/6, 1");
}

}  // namespace
