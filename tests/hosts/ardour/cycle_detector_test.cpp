// The cycle-start detector against renders whose cycle starts are known: the
// engine itself (mono build) following a playing 120 bpm transport at 48 kHz
// that starts half a beat into bar 1, rate "1", smoothing 0, fed a constant
// level. Every cycle start then falls on a beat of the transport; many
// renders with fresh random coefficients include filters that ring through
// a whole cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"
#include "tests/hosts/ardour/cycle_detector.h"
#include "tests/support/host_values.h"
#include "tests/support/scripted_host.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr double kBpm = 120.0;
constexpr std::size_t kBeat = 24000;  // samples per beat at kBpm and kSampleRate
constexpr double kStartBeats = 0.5;   // transport position of the render's first sample
constexpr std::size_t kFrames = 12 * kBeat + kBeat / 3;
constexpr VstInt32 kBlock = 1024;
constexpr float kLevel = 0.01f;
constexpr int kRenders = 40;

using vantrel::testsupport::ScriptedHost;

float oneCyclePerBeat() {
    for (int i = 0; i < kNumSyncRates; ++i)
        if (!std::strcmp(vantrel::kSyncRates[i].label, "1")) return rateValueForIndex(i);
    ADD_FAILURE() << "no rate \"1\"";
    return 0.0f;
}

std::vector<float> render(ScriptedHost& host) {
    AEffect* effect = host.create();
    if (!effect) return {};
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kSampleRate));
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    effect->setParameter(effect, kRate, oneCyclePerBeat());
    effect->setParameter(effect, kTempo, 0.0f);  // auto: the host's tempo
    effect->setParameter(effect, kSmoothing, 0.0f);

    std::vector<float> in(kBlock, kLevel), out(kFrames);
    for (std::size_t at = 0; at < kFrames; at += kBlock) {
        host.timeInfo.samplePos = double(at);
        host.timeInfo.ppqPos = kStartBeats + double(at) / double(kBeat);
        host.timeInfo.flags = vantrel::testsupport::playingTimeInfo().flags | (at == 0 ? kVstTransportChanged : 0);
        float* inputs[] = {in.data()};
        float* outputs[] = {out.data() + at};
        effect->processReplacing(effect, inputs, outputs, VstInt32(std::min<std::size_t>(kBlock, kFrames - at)));
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return out;
}

TEST(CycleDetector, FindsEveryBeatOfManyRendersAndNothingElse) {
    const auto offset = std::size_t(kStartBeats * double(kBeat));
    std::vector<std::size_t> beats;
    for (std::size_t n = kBeat - offset; n < kFrames; n += kBeat) beats.push_back(n);
    for (int i = 0; i < kRenders; ++i) {
        ScriptedHost host;
        host.timeInfo = vantrel::testsupport::playingTimeInfo(kSampleRate, kBpm);
        const std::vector<float> out = render(host);
        ASSERT_EQ(out.size(), kFrames);
        EXPECT_EQ(vantrel::hosttest::cycleStarts(out), beats) << "render " << i;
    }
}

TEST(CycleDetector, AConstantOrASettlingLevelHasNoStart) {
    std::vector<float> level(kBeat, kLevel);
    EXPECT_TRUE(vantrel::hosttest::cycleStarts(level).empty());
    // A filter with fixed coefficients ringing slowly down from silence to
    // its settled level, fed the constant level: no coefficient jumps.
    std::vector<float> ringing(4 * kBeat);
    double y1 = 0.0, y2 = 0.0;
    for (float& y : ringing) {
        y = float(kLevel + 1.9 * y1 - 0.9995 * y2);
        y2 = y1;
        y1 = y;
    }
    const auto starts = vantrel::hosttest::cycleStarts(ringing);
    EXPECT_TRUE(starts.empty()) << starts.size() << " starts, the first at " << (starts.empty() ? 0 : starts[0]);
}

}  // namespace
