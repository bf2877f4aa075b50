#include "tools/render/RateValue.h"

#include <algorithm>
#include <cctype>

namespace vantrel::render {

namespace {
// The effect's multiplier from a rate value to a table index.
constexpr float kRateIndexScale = 23.1f;

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

float rateValueForIndex(int index) {
    index = std::clamp(index, 0, kRateEntries - 1);
    return std::min((static_cast<float>(index) + 0.5f) / kRateIndexScale, 1.0f);
}

int findRateLabel(const std::vector<std::string>& labels, const std::string& label) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label) return static_cast<int>(i);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (equalIgnoringCase(labels[i], label)) return static_cast<int>(i);
    return -1;
}

std::string joinLabels(const std::vector<std::string>& labels) {
    std::string joined;
    for (const std::string& label : labels) {
        if (!joined.empty()) joined += ", ";
        joined += label;
    }
    return joined;
}

}  // namespace vantrel::render
