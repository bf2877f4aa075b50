#include "tools/render/progress_bar.h"

#include <algorithm>

namespace vantrel::render {

std::string ProgressBar::update(int64_t done, double seconds) {
    int percent = 100;
    if (total > 0) percent = static_cast<int>(std::clamp<int64_t>(done, 0, total) * 100 / total);
    if (percent == lastPercent) return "";
    if (lastPercent >= 0 && percent < 100 && seconds - lastSeconds < kRedrawSeconds) return "";
    lastPercent = percent;
    lastSeconds = seconds;
    const int filled = percent * kWidth / 100;
    std::string line = "\r[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kWidth - filled), ' ');
    line += "] ";
    const std::string number = std::to_string(percent);
    line.append(3 - number.size(), ' ');
    line += number + "%";
    return line;
}

}  // namespace vantrel::render
