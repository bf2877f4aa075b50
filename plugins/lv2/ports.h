// The plug-in's ports: control port i is engine parameter i (rate, tempo and
// smoothing as inputs, the five coefficients as outputs), then the atom input
// for the host's time position, then the audio ports. Each control port shows
// its parameter in the units a host displays; the conversions here are the
// only ones, used by the DSP, the UI and the Turtle generator alike.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"

namespace vantrel::lv2 {

constexpr uint32_t kTimePort = kNumParams;  // atom:Sequence of time:Position
constexpr uint32_t kFirstAudioPort = kTimePort + 1;
// Audio inputs come first, then as many outputs.
constexpr uint32_t audioInputPort(int channel) { return kFirstAudioPort + uint32_t(channel); }
constexpr uint32_t audioOutputPort(int channel, int channels) { return kFirstAudioPort + uint32_t(channels + channel); }
constexpr uint32_t numPorts(int channels) { return kFirstAudioPort + uint32_t(2 * channels); }

inline bool isControlInput(uint32_t port) { return port < uint32_t(kA0); }
inline bool isControlOutput(uint32_t port) { return port >= uint32_t(kA0) && port < uint32_t(kNumParams); }

// How a port value stands for a parameter value.
enum class PortUnit {
    kValue,      // the parameter value itself (the coefficients)
    kRateEntry,  // the rate table entry, 0..23
    kBpm,        // beats per minute; the tempo value 0 (39 bpm) follows the host
    kPercent,    // the smoothing in percent of a cycle
};

struct ControlPort {
    const char* symbol;
    PortUnit unit;
};

constexpr ControlPort kControlPorts[kNumParams] = {
    {"rate", PortUnit::kRateEntry}, {"tempo", PortUnit::kBpm}, {"smoothing", PortUnit::kPercent},
    {"a0", PortUnit::kValue},       {"a1", PortUnit::kValue},  {"a2", PortUnit::kValue},
    {"b1", PortUnit::kValue},       {"b2", PortUnit::kValue},
};

// Entry index of a rate port value: the nearest whole entry, NaN and values
// below 0 as the first, values above the last as the last, as the rate value
// rule treats values outside 0..1.
inline int rateEntryFromPort(float port) {
    if (!(port >= 0.0f)) return 0;
    if (port > float(kNumSyncRates - 1)) return kNumSyncRates - 1;
    return int(std::lround(port));
}

// The parameter value a control port value sets. Values outside the declared
// range convert as they are (except the rate entry, which has no values
// beyond its ends), so that the engine treats them as it treats the same
// values from any host.
inline float parameterFromPort(int32_t index, float port) {
    switch (kControlPorts[index].unit) {
        case PortUnit::kRateEntry:
            return rateValueForIndex(rateEntryFromPort(port));
        case PortUnit::kBpm:
            return tempoValueFromBpm(double(port));
        case PortUnit::kPercent:
            return float(double(port) / 100.0);
        case PortUnit::kValue:
            break;
    }
    return port;
}

// The port value that shows parameter value.
inline float portFromParameter(int32_t index, float value) {
    switch (kControlPorts[index].unit) {
        case PortUnit::kRateEntry:
            return float(rateIndex(value));
        case PortUnit::kBpm:
            return float(tempoBpmFromValue(value));
        case PortUnit::kPercent:
            return float(double(value) * 100.0);
        case PortUnit::kValue:
            break;
    }
    return value;
}

}  // namespace vantrel::lv2
