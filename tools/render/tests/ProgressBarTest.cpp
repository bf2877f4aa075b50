#include "tools/render/ProgressBar.h"

#include <gtest/gtest.h>

using vantrel::render::ProgressBar;

namespace {

TEST(ProgressBar, DrawsOnlyWhenThePercentageMoves) {
    ProgressBar bar(1000);
    const std::string start = bar.update(0);
    EXPECT_EQ(start, "\r[" + std::string(40, ' ') + "]   0%");
    EXPECT_EQ(bar.update(5), "");
    EXPECT_EQ(bar.update(500), "\r[" + std::string(20, '#') + std::string(20, ' ') + "]  50%");
    EXPECT_EQ(bar.update(509), "");
    EXPECT_EQ(bar.update(2000), "\r[" + std::string(40, '#') + "] 100%");
}

TEST(ProgressBar, EmptyWorkIsComplete) {
    ProgressBar bar(0);
    EXPECT_EQ(bar.update(0), "\r[" + std::string(40, '#') + "] 100%");
}

}  // namespace
