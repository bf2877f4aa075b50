// Parameter values to display texts and back, with the texts the VST 2
// plug-in shows: "1/4" for a rate, "120.000" (or "auto") for a tempo, "3 %"
// for the smoothing, "0.500" for a coefficient.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::clapfx {

// The display of value for engine index into text (size bytes, terminated);
// false for an index out of range or no room.
bool valueToText(int32_t index, double value, char* text, std::size_t size);

// The value a typed text stands for, inside the parameter's range: a rate
// label, a tempo in bpm ("auto" for the host's), a percentage, a number.
// False, and value untouched, for a text that names no value.
bool textToValue(int32_t index, const char* text, double* value);

}  // namespace vantrel::clapfx
