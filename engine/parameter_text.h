// The display text of a parameter value, as every format shows it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// Writes the display of value for parameter index into text (size bytes,
// always terminated when size > 0): the rate's label, the tempo in bpm with
// three decimals (or "auto" when it follows the host), the smoothing as a
// whole percentage, a coefficient with three decimals. False, and nothing
// written, for an index out of range.
bool formatParameterDisplay(int32_t index, float value, bool hostProvidesTempo, char* text, std::size_t size);

}  // namespace vantrel
