#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>
#include <new>

#include "plugins/vst2/vantrel_plugin.h"
#include "plugin_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

// The scripted host answering the version question and nothing else and
// recording nothing, so that every heap block these tests count is the
// plug-in's.
struct VersionOnlyHost : vantrel::testsupport::ScriptedHost {
    VersionOnlyHost() {
        recordCalls = false;
        clearCanDo();
        tempoAt = 0;
        timeAnswer = nullptr;
    }
};

void closeEffect(AEffect* effect) { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }

// One plug-in built and closed, so that first-use state of the runtime is
// in place before the tests take their baseline of live blocks.
void warmUp(VersionOnlyHost& host) {
    AEffect* effect = host.create();
    if (effect) closeEffect(effect);
}

TEST(Main, CloseAnswersOneAndFreesEverything) {
    VersionOnlyHost host;
    warmUp(host);
    const int64_t baseline = allocation_counter::liveBlocks();
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    const void* object = effect->object;
    const void* editor = static_cast<VantrelPlugin*>(effect->object)->getEditor();
    ASSERT_NE(editor, nullptr);
    allocation_counter::startFreeLog();
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(allocation_counter::liveBlocks(), baseline);
    // The program name and the rate table live inside the object; the
    // editor goes before the object's own block.
    EXPECT_GE(allocation_counter::freeOrder(editor), 0) << "the editor freed";
    EXPECT_GT(allocation_counter::freeOrder(object), allocation_counter::freeOrder(editor)) << "object freed last";
}

// Every non-throwing new that construction makes may fail: main then returns
// null, leaves nothing allocated, and the next main works again. The other
// allocations of construction, not failed, leave a plug-in.
TEST(Main, AllocationFailureAtEveryStep) {
    VersionOnlyHost host;
    warmUp(host);
    const int64_t baseline = allocation_counter::liveBlocks();
    allocation_counter::Scope scope;
    AEffect* effect = host.create();
    const int64_t steps = scope.allocations();
    const int64_t nothrowSteps = scope.allocations(allocation_counter::kNothrowNew);
    ASSERT_NE(effect, nullptr);
    closeEffect(effect);
    // The plug-in object, the editor and its parts.
    ASSERT_GE(nothrowSteps, 1 + 1 + 1);

    int64_t injected = 0;
    for (int64_t failAt = 1; failAt <= steps; ++failAt) {
        allocation_counter::failNth(failAt, allocation_counter::kNothrowNew);
        AEffect* built = host.create();
        const bool failed = allocation_counter::failureInjected();
        allocation_counter::failNth(0);
        if (failed) {
            ++injected;
            EXPECT_EQ(built, nullptr) << "allocation " << failAt << " failed";
        } else {
            EXPECT_NE(built, nullptr) << "allocation " << failAt << " is no non-throwing new and did not fail";
        }
        if (built) closeEffect(built);
        EXPECT_EQ(allocation_counter::liveBlocks(), baseline) << "leak after failing allocation " << failAt;
        AEffect* again = host.create();
        EXPECT_NE(again, nullptr) << "a passing shortage must not disable the library";
        if (again) closeEffect(again);
    }
    EXPECT_EQ(injected, nothrowSteps) << "each non-throwing new of construction failed once";
}

TEST(Lifecycle, ConstructionState) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    const vantrel::Engine& fx = plugin.engine();
    EXPECT_EQ(fx.cycleCountdown(), 1);
    EXPECT_FALSE(fx.coefficientsMovedPending());
    EXPECT_FALSE(fx.alignmentPending());
    EXPECT_EQ(plugin.host.countOf(audioMasterGetTime), 0) << "no time record asked before the first block";
    const AudioEffect& base = *static_cast<const AudioEffect*>(static_cast<VantrelEffect*>(plugin.effect->object));
    EXPECT_FLOAT_EQ(base.getSampleRate(), 44100.0f);
    EXPECT_EQ(base.getBlockSize(), 1024);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    plugin.dispatch(effSetBlockSize, 0, 256);
    EXPECT_FLOAT_EQ(base.getSampleRate(), 48000.0f);
    EXPECT_EQ(base.getBlockSize(), 256);
    // The engine sizes its cycles at the host's new rate: one beat at 120 bpm.
    float silence[2] = {};
    float* io[2] = {silence, silence + 1};
    plugin.effect->processReplacing(plugin.effect, io, io, 1);
    EXPECT_EQ(fx.cycleCountdown(), 24000);
}

// A few blocks of a sine, so that the history and the glide are not empty.
void runSine(PluginUnderTest& plugin, int frames) {
    std::vector<float> in(frames), out0(frames), out1(frames);
    for (int i = 0; i < frames; ++i) in[i] = std::sin(0.05f * float(i));
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {out0.data(), out1.data()};
    plugin.effect->processReplacing(plugin.effect, ins, outs, frames);
}

TEST(Lifecycle, SuspendClearsHistoryAndCoefficientSetsOnly) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    const vantrel::Engine& fx = plugin.engine();
    runSine(plugin, 300);
    plugin.dispatch(effMainsChanged, 0, 1);
    const int32_t countdown = fx.cycleCountdown();
    const float a0 = plugin.effect->getParameter(plugin.effect, kA0);
    ASSERT_NE(fx.history(0).y2, 0.0f);
    ASSERT_NE(fx.targetCoefficients()[kNumCoefficients - 1], 0.0f);
    plugin.dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(fx.history(0).x1, 0.0f);
    EXPECT_EQ(fx.history(0).y2, 0.0f);
    EXPECT_EQ(fx.previousCoefficients()[2], 0.0f);
    EXPECT_EQ(fx.targetCoefficients()[kNumCoefficients - 1], 0.0f);
    EXPECT_EQ(fx.cycleCountdown(), countdown);
    EXPECT_TRUE(fx.alignmentPending());
    EXPECT_EQ(plugin.effect->getParameter(plugin.effect, kA0), a0) << "live coefficients stay";
}

// Only 0 suspends; every other value resumes, which requests the bar
// alignment and touches nothing else.
TEST(Lifecycle, MainsChangedValues) {
    const struct {
        VstIntPtr value;
        bool resumes;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}, {0x7fffffff, true}};
    for (const auto& c : cases) {
        PluginUnderTest plugin;
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
        const vantrel::Engine& fx = plugin.engine();
        runSine(plugin, 300);
        const float y1 = fx.history(0).y1;
        const int32_t countdown = fx.cycleCountdown();
        ASSERT_NE(y1, 0.0f);
        plugin.dispatch(effMainsChanged, 0, c.value);
        EXPECT_EQ(fx.alignmentPending(), c.resumes) << c.value;
        EXPECT_EQ(fx.history(0).y1, c.resumes ? y1 : 0.0f) << c.value;
        EXPECT_EQ(fx.cycleCountdown(), countdown) << c.value;
    }
}

}  // namespace
