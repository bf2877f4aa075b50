// Parameter values to display texts and back for CLAP hosts: the product's
// texts, with the tempo's 0 read as "auto".
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::clapfx {

// The display of value for engine index into text (size bytes, terminated);
// false for an index out of range or no room.
bool valueToText(int32_t index, double value, char* text, std::size_t size);

// The value a typed text stands for, inside the parameter's range; false,
// and value untouched, for a text that names no value.
bool textToValue(int32_t index, const char* text, double* value);

}  // namespace vantrel::clapfx
