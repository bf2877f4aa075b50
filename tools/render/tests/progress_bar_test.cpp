#include "tools/render/progress_bar.h"

#include <gtest/gtest.h>

using vantrel::render::ProgressBar;

namespace {

std::string bar(int filled, const char* percent) {
    return "\r[" + std::string(filled, '#') + std::string(ProgressBar::kWidth - filled, ' ') + "] " + percent;
}

TEST(ProgressBar, DrawsOnlyWhenThePercentageMoves) {
    ProgressBar progress(1000);
    EXPECT_EQ(progress.update(0, 0.0), bar(0, "  0%"));
    EXPECT_EQ(progress.update(5, 1.0), "");
    EXPECT_EQ(progress.update(500, 2.0), bar(20, " 50%"));
    EXPECT_EQ(progress.update(509, 3.0), "");
    EXPECT_EQ(progress.update(2000, 4.0), bar(40, "100%"));
}

TEST(ProgressBar, DrawsAtMostTenTimesASecondButAlwaysTheEnd) {
    ProgressBar progress(100);
    EXPECT_EQ(progress.update(0, 5.0), bar(0, "  0%"));
    EXPECT_EQ(progress.update(10, 5.05), "");
    EXPECT_EQ(progress.update(20, 5.09), "");
    EXPECT_EQ(progress.update(30, 5.2), bar(12, " 30%"));
    EXPECT_EQ(progress.update(100, 5.21), bar(40, "100%"));
}

TEST(ProgressBar, EmptyWorkIsComplete) {
    ProgressBar progress(0);
    EXPECT_EQ(progress.update(0, 0.0), bar(40, "100%"));
}

}  // namespace
