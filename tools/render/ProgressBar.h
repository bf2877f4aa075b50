// A one-line text progress bar, redrawn in place with a carriage return.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::render {

class ProgressBar {
public:
    static constexpr int kWidth = 40;

    explicit ProgressBar(int64_t total) : total(total) {}

    // The line to print for `done` of `total` units, or "" when it would
    // look the same as the last one returned (so it is redrawn at most 101 times).
    std::string update(int64_t done);

private:
    int64_t total;
    int lastPercent = -1;
};

}  // namespace vantrel::render
