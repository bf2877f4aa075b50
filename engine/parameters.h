// The effect's eight parameters: indices, defaults and the tempo mapping, as
// the effect itself reads them.
#pragma once

#include <cstdint>

enum VantrelParameter : int32_t { kRate = 0, kTempo, kSmoothing, kA0, kA1, kA2, kB1, kB2, kNumParams };

constexpr int32_t kNumCoefficients = kB2 - kA0 + 1;

namespace vantrel {

inline bool isParameterIndex(int32_t index) { return index >= 0 && index < kNumParams; }

// A tempo value v stands for kTempoSpanBpm * v + kTempoMinBpm beats per minute.
constexpr float kTempoMinBpm = 39.0f;
constexpr float kTempoMaxBpm = 480.0f;
constexpr double kTempoSpanBpm = double(kTempoMaxBpm) - double(kTempoMinBpm);  // 441

inline double tempoBpmFromValue(float value) { return kTempoSpanBpm * double(value) + double(kTempoMinBpm); }
inline float tempoValueFromBpm(double bpm) { return float((bpm - double(kTempoMinBpm)) / kTempoSpanBpm); }

// The tempo parameter at 0 follows the host's tempo when the host sends time
// information ("auto").
inline bool followsHostTempo(float tempoValue, int32_t hostSendsTimeInfo) {
    return tempoValue == 0.0f && hostSendsTimeInfo == 1;
}

constexpr float kDefaultRate = 0.333f;
constexpr float kDefaultSmoothing = 0.03f;
constexpr float kDefaultCoefficient = 0.5f;
constexpr double kFallbackTempoBpm = 120.0;
// (120 - 39) / 441: the tempo value for 120 bpm.
constexpr float kFallbackTempoValue = float((kFallbackTempoBpm - double(kTempoMinBpm)) / kTempoSpanBpm);

// The value of each parameter in a new engine (the tempo 0 follows the host).
constexpr float kParameterDefaults[kNumParams] = {
    kDefaultRate,        0.0f,
    kDefaultSmoothing,   kDefaultCoefficient,
    kDefaultCoefficient, kDefaultCoefficient,
    kDefaultCoefficient, kDefaultCoefficient,
};

}  // namespace vantrel
