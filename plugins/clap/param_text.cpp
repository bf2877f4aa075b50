#include "plugins/clap/param_text.h"

#include "product/parameter_text.h"

namespace vantrel::clapfx {

namespace {

// A CLAP host always reports its transport when it has one, so a tempo of 0
// reads "auto".
constexpr bool kHostProvidesTempo = true;

}  // namespace

bool valueToText(int32_t index, double value, char* text, std::size_t size) {
    return product::formatValue(index, float(value), kHostProvidesTempo, text, size);
}

bool textToValue(int32_t index, const char* text, double* value) { return product::parseValue(index, text, value); }

}  // namespace vantrel::clapfx
