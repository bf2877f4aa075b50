#include "tools/render/rate_value.h"

#include <cctype>

namespace vantrel::render {

namespace {
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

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
