#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "engine/VantrelPlugin.h"
#include "plugin_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

TEST(Main, HostVersionAnswers) {
    struct Case {
        VstIntPtr version;
        bool built;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}, {2400, true}};
    for (const Case& c : cases) {
        PluginUnderTest plugin;
        plugin.host.version = c.version;
        plugin.create();
        EXPECT_EQ(plugin.effect != nullptr, c.built) << c.version;
        if (!c.built) {
            ASSERT_EQ(plugin.host.calls.size(), 1u) << "nothing but the version request";
            continue;
        }
        EXPECT_EQ(plugin.effect->magic, kEffectMagic);
        EXPECT_EQ(plugin.effect->numPrograms, 1);
        EXPECT_EQ(plugin.effect->numParams, 8);
    }
    EXPECT_EQ(vantrelMain(nullptr), nullptr);
}

// A host that answers the version question and nothing else and records
// nothing, so that every heap block these tests count is the plug-in's.
VstIntPtr VSTCALLBACK versionOnlyHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

void closeEffect(AEffect* effect) { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }

// One plug-in built and closed, so that first-use state of the runtime is
// in place before the tests take their baseline of live blocks.
void warmUp() {
    AEffect* effect = vantrelMain(versionOnlyHost);
    if (effect) closeEffect(effect);
}

TEST(Main, CloseAnswersOneAndFreesEverything) {
    warmUp();
    const int64_t baseline = allocation_counter::liveBlocks();
    AEffect* effect = vantrelMain(versionOnlyHost);
    ASSERT_NE(effect, nullptr);
    VantrelPlugin* plugin = static_cast<VantrelPlugin*>(effect->object);
    const void* programName = plugin->programName;
    const void* rateTable = plugin->rateTable;
    const void* editor = plugin->getEditor();
    ASSERT_NE(editor, nullptr);
    allocation_counter::startFreeLog();
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(allocation_counter::liveBlocks(), baseline);
    const int editorFreed = allocation_counter::freeOrder(editor);
    EXPECT_GE(allocation_counter::freeOrder(programName), 0) << "the program name freed";
    EXPECT_GE(allocation_counter::freeOrder(rateTable), 0) << "the rate table freed";
    EXPECT_GT(editorFreed, allocation_counter::freeOrder(programName)) << "editor deleted after the program name";
    EXPECT_GT(editorFreed, allocation_counter::freeOrder(rateTable)) << "editor deleted after the rate table";
}

// Every non-throwing new that construction makes may fail: main then returns
// null, leaves nothing allocated, and the next main works again. The other
// allocations of construction, not failed, leave a plug-in.
TEST(Main, AllocationFailureAtEveryStep) {
    warmUp();
    const int64_t baseline = allocation_counter::liveBlocks();
    allocation_counter::Scope scope;
    AEffect* effect = vantrelMain(versionOnlyHost);
    const int64_t steps = scope.allocations();
    const int64_t nothrowSteps = scope.allocations(allocation_counter::kNothrowNew);
    ASSERT_NE(effect, nullptr);
    closeEffect(effect);
    // The plug-in object, the program name, the table (26 blocks), the editor and its parts.
    ASSERT_GE(nothrowSteps, 1 + 1 + 26 + 1);

    int64_t injected = 0;
    for (int64_t failAt = 1; failAt <= steps; ++failAt) {
        allocation_counter::failNth(failAt, allocation_counter::kNothrowNew);
        AEffect* built = vantrelMain(versionOnlyHost);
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
        AEffect* again = vantrelMain(versionOnlyHost);
        EXPECT_NE(again, nullptr) << "a passing shortage must not disable the library";
        if (again) closeEffect(again);
    }
    EXPECT_EQ(injected, nothrowSteps) << "each non-throwing new of construction failed once";
}

TEST(RateTable, FreesAllItsBlocks) {
    const int64_t baseline = allocation_counter::liveBlocks();
    allocation_counter::Scope scope;
    SyncRateTable* table = new (std::nothrow) SyncRateTable;
    EXPECT_EQ(scope.allocations(allocation_counter::kNothrowNew), 27);
    delete table;
    EXPECT_EQ(allocation_counter::liveBlocks(), baseline);
}

TEST(Lifecycle, ConstructionState) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    const VantrelEffect& fx = plugin.object();
    EXPECT_EQ(fx.cycleCountdown, 1);
    EXPECT_FALSE(fx.coefficientsChanged);
    EXPECT_EQ(fx.timeInfo, nullptr);
    EXPECT_FALSE(fx.resyncPending);
    EXPECT_FALSE(fx.replacing);
    EXPECT_FLOAT_EQ(fx.getSampleRate(), 44100.0f);
    EXPECT_EQ(fx.getBlockSize(), 1024);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    plugin.dispatch(effSetBlockSize, 0, 256);
    EXPECT_FLOAT_EQ(fx.getSampleRate(), 48000.0f);
    EXPECT_EQ(fx.getBlockSize(), 256);
}

TEST(Lifecycle, SuspendClearsHistoryAndCoefficientSetsOnly) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    VantrelEffect& fx = plugin.object();
    fx.x1[1] = fx.y2[0] = 3.0f;
    fx.prevCoefficients[2] = fx.targetCoefficients[4] = 0.7f;
    fx.cycleCountdown = 17;
    fx.resyncPending = true;
    plugin.dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(fx.x1[1], 0.0f);
    EXPECT_EQ(fx.y2[0], 0.0f);
    EXPECT_EQ(fx.prevCoefficients[2], 0.0f);
    EXPECT_EQ(fx.targetCoefficients[4], 0.0f);
    EXPECT_EQ(fx.cycleCountdown, 17);
    EXPECT_TRUE(fx.resyncPending);
    EXPECT_EQ(fx.getParameter(kA0), 0.5f) << "live coefficients stay";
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
        VantrelEffect& fx = plugin.object();
        fx.y1[0] = 3.0f;
        fx.cycleCountdown = 17;
        plugin.dispatch(effMainsChanged, 0, c.value);
        EXPECT_EQ(fx.resyncPending, c.resumes) << c.value;
        EXPECT_EQ(fx.y1[0], c.resumes ? 3.0f : 0.0f) << c.value;
        EXPECT_EQ(fx.cycleCountdown, 17) << c.value;
    }
}

}  // namespace
