#include <gtest/gtest.h>

#include "allocation_probe.h"
#include "engine/VantrelPlugin.h"
#include "plugin_fixture.h"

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

TEST(Main, CloseAnswersOneAndFreesEverything) {
    FakeHost host;
    allocation_probe::arm(0);
    AEffect* effect = vantrelMain(FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    VantrelPlugin* plugin = static_cast<VantrelPlugin*>(effect->object);
    const void* programName = plugin->programName;
    const void* rateTable = plugin->rateTable;
    const void* editor = plugin->getEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(allocation_probe::liveBlocks(), 0);
    const int editorFreed = allocation_probe::freeOrder(editor);
    EXPECT_GT(editorFreed, allocation_probe::freeOrder(programName)) << "editor deleted after the program name";
    EXPECT_GT(editorFreed, allocation_probe::freeOrder(rateTable)) << "editor deleted after the rate table";
    allocation_probe::disarm();
}

// Every allocation that construction makes may fail: main then returns null,
// leaves nothing allocated, and the next main works again.
TEST(Main, AllocationFailureAtEveryStep) {
    FakeHost host;
    allocation_probe::arm(0);
    AEffect* effect = vantrelMain(FakeHost::callback);
    const int steps = allocation_probe::allocations();
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    // The plug-in object, the program name, the table (26 blocks), the editor and its parts.
    ASSERT_GE(steps, 1 + 1 + 26 + 1);

    for (int failAt = 1; failAt <= steps; ++failAt) {
        allocation_probe::arm(failAt);
        EXPECT_EQ(vantrelMain(FakeHost::callback), nullptr) << "allocation " << failAt << " failed";
        EXPECT_EQ(allocation_probe::liveBlocks(), 0) << "leak after failing allocation " << failAt;
        allocation_probe::arm(0);
        AEffect* again = vantrelMain(FakeHost::callback);
        EXPECT_NE(again, nullptr) << "a passing shortage must not disable the library";
        if (again) again->dispatcher(again, effClose, 0, 0, nullptr, 0.0f);
    }
    allocation_probe::disarm();
}

TEST(RateTable, FreesAllItsBlocks) {
    allocation_probe::arm(0);
    SyncRateTable* table = new (std::nothrow) SyncRateTable;
    EXPECT_EQ(allocation_probe::allocations(), 27);
    delete table;
    EXPECT_EQ(allocation_probe::liveBlocks(), 0);
    allocation_probe::disarm();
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
