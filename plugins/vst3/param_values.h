// The eight parameters as a VST 3 host sees them: the product's table by
// engine index, with VST 3's normalized values (the rate a list of its 24
// entries, entry / 23; every other parameter its own value, already 0..1),
// its flags and its texts.
#pragma once

#include <cstdint>

#include "platform/vst3/vst3.h"

namespace vantrel::vst3fx {

// The engine value a normalized value stands for.
float valueFromNormalized(int32_t index, double normalized);
// The normalized value that shows an engine value.
double normalizedFromValue(int32_t index, float value);
// Whether two engine values select the same setting (the rate: the same
// entry), so that a host's echo of a value leaves the engine's own alone.
bool sameSetting(int32_t index, float a, float b);

// What getParameterInfo tells of the parameter at index.
void fillParameterInfo(int32_t index, vst3::ParameterInfo& info);

// The display of a normalized value, UTF-16; false for no such parameter.
bool normalizedToText(int32_t index, double normalized, vst3::String128 text);
// The normalized value a typed text stands for; false, value untouched, when
// it names none.
bool textToNormalized(int32_t index, const vst3::TChar* text, double& normalized);

}  // namespace vantrel::vst3fx
