#include "plugins/vst2/parameter_names.h"

#include <cstdio>
#include <cstring>

#include "product/parameter_table.h"

namespace vantrel::vst2text {

namespace {

// The names and labels that VST 2 hosts and their saved projects know: a
// text that fits the 8 characters VST 2 first set aside for it with a space
// on each side has them (" tempo ", " bpm "); a longer one stands as it is
// ("tempo rate", "cycles/beat").
constexpr std::size_t kPaddedWidth = 8;

// VST 2 knows no read-only parameter. The coefficients, which the effect
// moves by itself, have always shown three spaces as name and label.
constexpr const char* kReadOnlyText = "   ";

void write(int32_t index, const char* text, char* out, std::size_t capacity) {
    if (capacity == 0) return;
    if (product::isReadOnly(index))
        std::snprintf(out, capacity, "%s", kReadOnlyText);
    else if (std::strlen(text) + 2 <= kPaddedWidth)
        std::snprintf(out, capacity, " %s ", text);
    else
        std::snprintf(out, capacity, "%s", text);
}

}  // namespace

void parameterName(int32_t index, char* text, std::size_t capacity) {
    write(index, product::parameter(index).shortName, text, capacity);
}

void parameterLabel(int32_t index, char* text, std::size_t capacity) {
    write(index, product::parameter(index).unit, text, capacity);
}

}  // namespace vantrel::vst2text
