// A one-line text progress bar, redrawn in place with a carriage return.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::render {

class ProgressBar {
public:
    static constexpr int kWidth = 40;
    // Shortest time between two drawings: writing to a terminal under Wine
    // costs more than rendering, so the bar is drawn about 10 times a second.
    static constexpr double kRedrawSeconds = 0.1;

    explicit ProgressBar(int64_t total) : total(total) {}

    // The line to print for `done` of `total` units at `seconds` on a steady
    // clock, or "" when it would look the same as the last one returned or
    // comes less than kRedrawSeconds after it. The first line and the
    // complete one are always returned.
    std::string update(int64_t done, double seconds);

private:
    int64_t total;
    int lastPercent = -1;
    double lastSeconds = 0.0;
};

}  // namespace vantrel::render
