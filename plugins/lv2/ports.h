// The plug-in's ports: control port i is engine parameter i (the product's
// automatable parameters as inputs, its read-only ones, the five
// coefficients, as outputs), then the atom input for the host's time
// position, then the audio ports. A control port carries its parameter's
// plain value (product/parameter_table.h), the units a host displays; the
// DSP, the UI and the Turtle generator convert through here alike.
#pragma once

#include <cstdint>

#include "engine/parameters.h"
#include "product/parameter_table.h"

namespace vantrel::lv2 {

constexpr uint32_t kTimePort = kNumParams;  // atom:Sequence of time:Position
constexpr uint32_t kFirstAudioPort = kTimePort + 1;
// Audio inputs come first, then as many outputs.
constexpr uint32_t audioInputPort(int channel) { return kFirstAudioPort + uint32_t(channel); }
constexpr uint32_t audioOutputPort(int channel, int channels) { return kFirstAudioPort + uint32_t(channels + channel); }
constexpr uint32_t numPorts(int channels) { return kFirstAudioPort + uint32_t(2 * channels); }

inline bool isControlInput(uint32_t port) {
    return port < uint32_t(kNumParams) && product::isAutomatable(int32_t(port));
}
inline bool isControlOutput(uint32_t port) { return port < uint32_t(kNumParams) && product::isReadOnly(int32_t(port)); }

// The port's symbol: the parameter's.
inline const char* portSymbol(int32_t index) { return product::parameter(index).symbol; }

// Entry index of a rate port value (see product::rateEntryFromPlain).
inline int rateEntryFromPort(float port) { return product::rateEntryFromPlain(port); }
// The parameter value a control port value sets.
inline float parameterFromPort(int32_t index, float port) { return product::valueFromPlain(index, port); }
// The port value that shows parameter value.
inline float portFromParameter(int32_t index, float value) { return product::plainFromValue(index, value); }

}  // namespace vantrel::lv2
