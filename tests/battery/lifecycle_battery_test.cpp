// Lifecycle stress through the shipped DLL: plug-ins built, resumed, run,
// suspended, their editors opened in a real host window, idled and closed,
// and closed again, many times and in odd orders (the editor opened before
// any sample rate is set, closed with the window up, two plug-ins at once).
// Every editor window must appear in the host window on open and be gone
// after the editor or the plug-in closes.
#include <gtest/gtest.h>

#include <cstdint>

#include "battery_host.h"

namespace {

using battery::Plugin;
using battery::SampleCheck;
using vantrel::hostwindow::HostWindow;

// A small deterministic sequence of choices.
struct Choices {
    uint32_t state;
    int next(int count) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % uint32_t(count));
    }
};

enum Step {
    kSampleRate,
    kBlockSize,
    kResume,
    kSuspend,
    kAudio,
    kOpenEditor,
    kIdle,
    kCloseEditor,
    kParameter,
    kRect,
    kSteps
};

const float kRates[] = {22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f};

// One plug-in's life: steps in the order the choices give, then effClose.
void live(Choices& choices, HostWindow& window, bool editorFirst) {
    Plugin plugin;
    ASSERT_TRUE(plugin.ok()) << plugin.host.error();
    std::vector<std::vector<float>> in(2, std::vector<float>(4096, 0.25f)), out(2, std::vector<float>(4096));
    SampleCheck check;
    if (editorFirst) {
        ASSERT_EQ(plugin.dispatch(effEditOpen, 0, 0, window.handle()), 1);
        EXPECT_NE(window.editorWindow(), nullptr);
    }
    const int steps = 5 + choices.next(20);
    for (int i = 0; i < steps; ++i) {
        switch (choices.next(kSteps)) {
            case kSampleRate:
                plugin.dispatch(effSetSampleRate, 0, 0, nullptr, kRates[choices.next(5)]);
                break;
            case kBlockSize:
                plugin.dispatch(effSetBlockSize, 0, 1 + choices.next(4096));
                break;
            case kResume:
                plugin.dispatch(effMainsChanged, 0, 1);
                break;
            case kSuspend:
                plugin.dispatch(effMainsChanged, 0, 0);
                break;
            case kAudio:
                plugin.block(in, out, 1 + choices.next(4096), choices.next(2) == 0, check);
                break;
            case kOpenEditor:
                EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, window.handle()), 1);
                EXPECT_NE(window.editorWindow(), nullptr);
                break;
            case kIdle:
                plugin.dispatch(effEditIdle);
                HostWindow::pump();
                break;
            case kCloseEditor:
                plugin.dispatch(effEditClose);
                HostWindow::pump();
                EXPECT_EQ(window.editorWindow(), nullptr) << "the editor's window outlived its close";
                break;
            case kParameter:
                plugin.effect->setParameter(plugin.effect, choices.next(8), float(choices.next(101)) / 100.0f);
                break;
            default: {
                ERect* rect = nullptr;
                EXPECT_EQ(plugin.dispatch(effEditGetRect, 0, 0, &rect), 1);
                break;
            }
        }
    }
    // Closed with or without the window up.
    EXPECT_EQ(plugin.host.close(), 1);
    HostWindow::pump();
    EXPECT_EQ(window.editorWindow(), nullptr) << "the editor's window outlived the plug-in";
    EXPECT_TRUE(check.clean());
}

TEST(Lifecycle, ManyLivesInOddOrders) {
    HostWindow window(483, 354, "battery");
    ASSERT_NE(window.handle(), nullptr);
    Choices choices{20260101u};
    for (int life = 0; life < 60; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        live(choices, window, life % 3 == 0);
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(Lifecycle, TwoPluginsAtOnceWithTheirEditors) {
    HostWindow first(483, 354, "first"), second(483, 354, "second");
    for (int round = 0; round < 10; ++round) {
        auto a = std::make_unique<Plugin>();
        auto b = std::make_unique<Plugin>(false);
        ASSERT_TRUE(a->ok() && b->ok());
        EXPECT_EQ(a->dispatch(effEditOpen, 0, 0, first.handle()), 1);
        EXPECT_EQ(b->dispatch(effEditOpen, 0, 0, second.handle()), 1);
        std::vector<std::vector<float>> in(2, std::vector<float>(512, 0.5f)), out(2, std::vector<float>(512));
        SampleCheck check;
        for (int i = 0; i < 20; ++i) {
            a->block(in, out, 512, true, check);
            b->block(in, out, 512, true, check);
            a->dispatch(effEditIdle);
            b->dispatch(effEditIdle);
            HostWindow::pump();
        }
        EXPECT_TRUE(check.clean());
        // The first built goes first in even rounds, last in odd ones.
        if (round % 2) std::swap(a, b);
        a.reset();
        HostWindow::pump();
        EXPECT_NE((round % 2 ? first : second).editorWindow(), nullptr) << "the other editor stays";
        b.reset();
        HostWindow::pump();
        EXPECT_EQ(first.editorWindow(), nullptr);
        EXPECT_EQ(second.editorWindow(), nullptr);
    }
}

}  // namespace
