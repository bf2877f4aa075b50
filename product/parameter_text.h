// A parameter value as text and back, as every format and the editor show
// it: "1/4" for a rate, "120.000" (or "auto") for a tempo, "3 %" for the
// smoothing, "0.500" for a coefficient.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::product {

// Writes the display of value for parameter index into text (size bytes,
// always terminated when size > 0): the rate's label, the tempo in bpm with
// three decimals (or "auto" when it follows the host), the smoothing as a
// whole percentage, a coefficient with three decimals. False, and nothing
// written, for an index out of range or no room.
bool formatValue(int32_t index, float value, bool hostProvidesTempo, char* text, std::size_t size);

// The value a typed text stands for, inside the parameter's range, read as
// the displays show it: a rate label, a tempo in bpm ("auto" for the host's),
// a percentage, a number. False, and value untouched, for an index out of
// range or a text that names no value.
bool parseValue(int32_t index, const char* text, double* value);

}  // namespace vantrel::product
