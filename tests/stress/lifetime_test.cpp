// The plug-in built and torn down many times, with its editor opened and
// closed in between, and with every allocation of construction and of the
// editor's open failing in turn: nothing may leak, crash or throw.
#include <gtest/gtest.h>

#include "platform/gui/c_bitmap.h"
#include "tests/support/allocation_counter.h"
#include "stress_support.h"

namespace {

using stress::Buffers;

// One host session: build, run audio, open and close the editor, close.
void liveOnce(QuietHost& host, int editorOpenings) {
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    host.dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.dispatch(effect, effSetBlockSize, 0, 256);
    host.dispatch(effect, effMainsChanged, 0, 1);
    Buffers buffers(256);
    for (int i = 0; i < editorOpenings; ++i) {
        EXPECT_EQ(host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow()), 1);
        effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, 256);
        host.dispatch(effect, effEditIdle);
        effect->setParameter(effect, kRate, 0.1f * float(i));
        host.dispatch(effect, effEditIdle);
        host.dispatch(effect, effEditClose);
    }
    host.dispatch(effect, effMainsChanged, 0, 0);
    host.close(effect);
}

TEST(Lifetime, ManyLivesLeaveNothingBehind) {
    QuietHost host;
    liveOnce(host, 1);  // first-use state of the runtime, outside the count
    const int64_t baseline = allocation_counter::liveBlocks();
    for (int life = 0; life < 100; ++life) {
        liveOnce(host, 1 + life % 4);
        ASSERT_EQ(allocation_counter::liveBlocks(), baseline) << "blocks left after life " << life;
    }
}

TEST(Lifetime, ClosingWithTheEditorOpenFreesTheWindow) {
    QuietHost host;
    liveOnce(host, 1);
    const int64_t baseline = allocation_counter::liveBlocks();
    for (int i = 0; i < 10; ++i) {
        AEffect* effect = host.create();
        ASSERT_NE(effect, nullptr);
        host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
        if (i % 2) host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());  // open twice
        host.dispatch(effect, effEditIdle);
        host.close(effect);
        EXPECT_EQ(allocation_counter::liveBlocks(), baseline) << "round " << i;
    }
}

TEST(Lifetime, SeveralPluginsAtOnce) {
    QuietHost host;
    liveOnce(host, 1);
    const int64_t baseline = allocation_counter::liveBlocks();
    AEffect* effects[8];
    for (AEffect*& effect : effects) {
        effect = host.create();
        ASSERT_NE(effect, nullptr);
        host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
    }
    {
        Buffers buffers(64);
        for (AEffect* effect : effects) effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, 64);
    }
    // Closed in an order other than the building order.
    for (int i : {3, 0, 7, 1, 6, 2, 5, 4}) host.close(effects[i]);
    EXPECT_EQ(allocation_counter::liveBlocks(), baseline);
}

// Allocations that the given step makes on a fresh run.
template <typename Step>
int64_t allocationsOf(Step step) {
    allocation_counter::Scope scope;
    step();
    return scope.allocations();
}

// Allocations fail as the plug-in's own code asks for them (null from
// new (std::nothrow) and malloc) or, in the tests named Throwing, as the
// standard library's containers see it (std::bad_alloc).
class AllocationFailure : public ::testing::TestWithParam<allocation_counter::Kinds> {};

TEST_P(AllocationFailure, EveryAllocationOfConstructionMayFail) {
    const allocation_counter::Kinds failKinds = GetParam();
    QuietHost host;
    liveOnce(host, 1);
    Buffers buffers(64);
    // Every construction as the first in the process: the editor's bitmaps
    // are decoded then (later ones share them), and those allocations fail too.
    CBitmap::forgetDecodedResources();
    const int64_t baseline = allocation_counter::liveBlocks();
    AEffect* probe = nullptr;
    const int64_t steps = allocationsOf([&] { probe = host.create(); });
    ASSERT_NE(probe, nullptr);
    host.close(probe);
    // The program name and the rate table live inside the object now.
    ASSERT_GE(steps, 3) << "the object, the editor and its parts";

    int64_t injected = 0;
    for (int64_t failAt = 1; failAt <= steps; ++failAt) {
        AEffect* effect = nullptr;
        CBitmap::forgetDecodedResources();
        allocation_counter::failNth(failAt, failKinds);
        try {
            effect = host.create();
        } catch (...) {
            ADD_FAILURE() << "an exception left main when allocation " << failAt << " failed";
        }
        injected += allocation_counter::failureInjected();
        allocation_counter::failNth(0);
        if (effect) {
            // A plug-in that main still gives must be whole (a shortage that
            // only cost the editor a bitmap leaves a working plug-in: a bitmap
            // that cannot be had draws nothing).
            effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, 64);
            EXPECT_EQ(host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow()), 1);
            host.dispatch(effect, effEditIdle);
            host.dispatch(effect, effEditClose);
            host.close(effect);
        }
        CBitmap::forgetDecodedResources();
        EXPECT_EQ(allocation_counter::liveBlocks(), baseline) << "leak after failing allocation " << failAt;
    }
    EXPECT_GT(injected, 0) << "construction made no allocation of the failed kinds";
}

TEST_P(AllocationFailure, EveryAllocationOfTheEditorsOpenMayFail) {
    const allocation_counter::Kinds failKinds = GetParam();
    QuietHost host;
    liveOnce(host, 1);
    Buffers buffers(64);
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
    const int fullViews = stress::editorOf(effect)->getFrame()->getNbViews();
    host.dispatch(effect, effEditClose);
    const int64_t baseline = allocation_counter::liveBlocks();
    const int64_t steps =
        allocationsOf([&] { host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow()); });
    host.dispatch(effect, effEditClose);
    ASSERT_GT(steps, 10) << "the frame and its controls";

    int64_t injected = 0;
    for (int64_t failAt = 1; failAt <= steps; ++failAt) {
        allocation_counter::failNth(failAt, failKinds);
        try {
            host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
        } catch (...) {
            ADD_FAILURE() << "an exception left effEditOpen when allocation " << failAt << " failed";
        }
        injected += allocation_counter::failureInjected();
        allocation_counter::failNth(0);
        // Whatever the window got, the host's calls keep working on it.
        effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, 64);
        for (VstInt32 index = 0; index < kNumParams; ++index) effect->setParameter(effect, index, 0.25f);
        host.dispatch(effect, effEditIdle);
        host.dispatch(effect, effEditClose);
        EXPECT_EQ(allocation_counter::liveBlocks(), baseline) << "leak after failing allocation " << failAt;

        // The shortage passed: the next open is complete.
        host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
        ASSERT_NE(stress::editorOf(effect)->getFrame(), nullptr);
        EXPECT_EQ(stress::editorOf(effect)->getFrame()->getNbViews(), fullViews);
        host.dispatch(effect, effEditClose);
    }
    EXPECT_GT(injected, 0) << "the editor's open made no allocation of the failed kinds";
    host.close(effect);
}

INSTANTIATE_TEST_SUITE_P(NullAnswers, AllocationFailure, ::testing::Values(allocation_counter::kNonThrowing));
// The kit's standard-library parts fail by throwing: no exception may reach
// the host, and nothing may leak or dangle.
INSTANTIATE_TEST_SUITE_P(Throwing, AllocationFailure, ::testing::Values(allocation_counter::kThrowing));

}  // namespace
