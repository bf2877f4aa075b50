// What the session cases share: limits of the interface's integer types,
// special float values, and helpers that run and inspect a session.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/parameters.h"
#include "tests/support/plugin_session.h"
#include "tests/support/host_values.h"

namespace hostile {

using namespace vantrel::testsupport;

constexpr VstInt32 kMinInt = std::numeric_limits<VstInt32>::min();
constexpr VstInt32 kMaxInt = std::numeric_limits<VstInt32>::max();
constexpr VstIntPtr kMinIntPtr = std::numeric_limits<VstIntPtr>::min();
constexpr VstIntPtr kMaxIntPtr = std::numeric_limits<VstIntPtr>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();

// ---- Helpers of the session cases.

inline std::vector<float> coefficients(PluginSession& s) {
    std::vector<float> values;
    for (VstInt32 index = kA0; index < kNumParams; ++index) values.push_back(s.getParameter(index));
    return values;
}

// Runs frames of a sine through one audio entry; returns the block.
inline Block run(PluginSession& s, int frames, bool replacing = true) {
    Block block(s.channels(), frames);
    for (int c = 0; c < s.channels(); ++c)
        for (int i = 0; i < frames; ++i) block.in[c][i] = 0.5f * float(std::sin(0.01 * i + c));
    AEffect* e = s.effect();
    if (replacing)
        e->processReplacing(e, block.inputs.data(), block.outputs.data(), frames);
    else
        e->process(e, block.inputs.data(), block.outputs.data(), frames);
    return block;
}

// Every output sample of a replacing block is a number (not NaN) and never a denormal.
inline void expectCleanOutput(const Block& block, const std::string& what) {
    int bad = 0;
    for (const auto& channel : block.out)
        for (float y : channel) bad += std::isnan(y) || std::fpclassify(y) == FP_SUBNORMAL;
    EXPECT_EQ(bad, 0) << what << ": NaN or denormal output samples";
}

inline void expectCoefficientsInUnitRange(PluginSession& s, const std::string& what) {
    for (float c : coefficients(s)) EXPECT_TRUE(c >= 0.0f && c <= 1.0f) << what << ": coefficient " << c;
}

// Coefficients jump to new targets at each cycle start and rest otherwise.
inline void jumpAtCycleStarts(PluginSession& s) { s.setParameter(kSmoothing, 0.0f); }

// Samples from the first cycle start (the first sample) to the next one, as
// the coefficients show it; 0 when none came within limit samples.
inline int samplesToSecondCycleStart(PluginSession& s, int limit) {
    run(s, 1);
    const std::vector<float> first = coefficients(s);
    for (int n = 1; n <= limit; ++n) {
        run(s, 1);
        if (coefficients(s) != first) return n;
    }
    return 0;
}

// A plug-in whose filter stays put: no glide ever runs (negative smoothing),
// so the coefficients keep what the host sets.
inline void freezeFilter(PluginSession& s, float a0, float a1, float a2, float b1, float b2) {
    s.setParameter(kSmoothing, -1.0f);
    const float values[] = {a0, a1, a2, b1, b2};
    for (int k = 0; k < 5; ++k) s.setParameter(kA0 + k, values[k]);
}

inline HostAnswers sendsTime(VstTimeInfo* record) {
    HostAnswers answers;
    answers.timeInfo = record;
    return answers;
}

inline HostAnswers withoutTime() {
    HostAnswers answers;
    answers.canDo = 0;
    return answers;
}

inline VstTimeInfo validRecord() {
    VstTimeInfo record = vantrel::testsupport::playingTimeInfo(44100.0, 120.0);
    record.ppqPos = 1.5;
    return record;
}

// The session cases, by area: host answers (host_answer_cases.cpp), audio
// blocks and parameter values (audio_cases.cpp), texts, programs, pins, the
// editor and the lifecycle (interface_cases.cpp).
void versionZero(PluginSession& s);
void versionOfAnySizeOrSign(PluginSession& s);
void nonsenseCapabilityAnswersCountAsYes(PluginSession& s);
void capabilityAnswerZeroMeansNoTime(PluginSession& s);
void tempoAnswersThatAreNotPositive(PluginSession& s);
void noTimeRecordRunsAt39Bpm(PluginSession& s);
void garbageTimeRecords(PluginSession& s);
void blocksWithoutFrames(PluginSession& s);
void missingBuffers(PluginSession& s);
void inPlaceBuffers(PluginSession& s);
void unusableSampleRates(PluginSession& s);
void infiniteSampleRate(PluginSession& s);
void tinySampleRate(PluginSession& s);
void tempoValuesWithoutACycle(PluginSession& s);
void nonFiniteParameters(PluginSession& s);
void capabilityNearMisses(PluginSession& s);
void longProgramName(PluginSession& s);
void programNumberStaysZero(PluginSession& s);
void secondPin(PluginSession& s);
void editorCallsWithoutAWindow(PluginSession& s);
void editorBeforeAnySampleRate(PluginSession& s);
void editorWithoutAParentWindow(PluginSession& s);
void oddLifecycleOrders(PluginSession& s);

}  // namespace hostile
