// The parameter names and unit labels that VST 2 hosts read, made from the
// product's own names and units.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::vst2text {

// Write the VST 2 name or unit label of a valid parameter index into text
// (capacity bytes, always terminated when capacity > 0).
void parameterName(int32_t index, char* text, std::size_t capacity);
void parameterLabel(int32_t index, char* text, std::size_t capacity);

}  // namespace vantrel::vst2text
