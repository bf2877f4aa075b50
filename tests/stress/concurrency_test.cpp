// Three threads on one plug-in, as hosts run them: the audio thread runs
// processReplacing with a moving transport, a host thread sets parameters and
// reads the displays, and the editor's thread opens the headless editor,
// idles it, sets parameters and reports user changes. Built with
// ThreadSanitizer this shows the sharing is free of data races; in every
// build it shows that the editor loses no change: once the other threads are
// done, one idle brings every slider to the stored value.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "editor/vantrel_editor.h"
#include "editor/layout.h"
#include "stress_support.h"

namespace {

using stress::Buffers;

// Seconds each run lasts; VANTREL_STRESS_SECONDS overrides.
double runSeconds() {
    const char* text = std::getenv("VANTREL_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0.0 ? seconds : 2.0;
}

struct SliderCheck {
    int mismatches = 0;
    int controlsSeen = 0;
};

TEST(Concurrency, AudioHostAndEditorThreads) {
    QuietHost host;
    AEffect* effect = host.create();
    ASSERT_NE(effect, nullptr);
    host.dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.dispatch(effect, effMainsChanged, 0, 1);
    // Short cycles and long glides keep the coefficients moving all the time.
    effect->setParameter(effect, kRate, 0.8f);
    effect->setParameter(effect, kSmoothing, 0.9f);

    std::atomic<bool> stop{false};
    std::atomic<bool> audioDone{false};
    std::atomic<bool> hostDone{false};
    std::atomic<long> blocks{0};
    SliderCheck check;

    std::thread audio([&] {
        Buffers buffers(512);
        for (int i = 0; i < 512; ++i) buffers.in[0][i] = buffers.in[1][i] = (i % 64) / 64.0f - 0.5f;
        int frames = 1;
        for (long block = 0; !stop.load(); ++block) {
            if (block % 97 == 0) host.jumpTo(double(block % 13));
            effect->processReplacing(effect, buffers.inPtr, buffers.outPtr, frames);
            host.advance(frames);
            frames = frames * 7 % 512 + 1;  // every size, changing from block to block
            blocks.fetch_add(1, std::memory_order_relaxed);
        }
        audioDone.store(true);
    });

    std::thread hostThread([&] {
        char text[256];
        for (int i = 0; !stop.load(); ++i) {
            const VstInt32 index = i % (kNumParams + 2) - 1;  // out-of-range indices too
            effect->setParameter(effect, index, float(i % 101) / 100.0f);
            for (VstInt32 shown = 0; shown < kNumParams; ++shown) {
                host.dispatch(effect, effGetParamDisplay, shown, 0, text);
                effect->getParameter(effect, shown);
            }
            if (i % 50 == 0) std::this_thread::yield();
        }
        hostDone.store(true);
    });

    std::thread editorThread([&] {
        auto* editor = static_cast<VantrelEditor*>(stress::editorOf(effect));
        for (int round = 0; !stop.load(); ++round) {
            host.dispatch(effect, effEditOpen, 0, 0, stress::headlessParentWindow());
            for (int i = 0; i < 200 && !stop.load(); ++i) {
                host.dispatch(effect, effEditIdle);
                const long tag = (round + i) % kNumParams;
                if (CControl* control = stress::controlWithTag(effect, tag)) {
                    // What the kit does when the user drags the control.
                    control->setValue(float((i * 37) % 100) / 100.0f);
                    editor->valueChanged(editor->getFrame()->getDrawContext(), control);
                }
                effect->setParameter(effect, kSmoothing, 0.9f);
            }
            if (!stop.load()) host.dispatch(effect, effEditClose);
        }
        // The others are done; the editor is open. One idle must bring every
        // slider to the value that the effect holds now.
        while (!audioDone.load() || !hostDone.load()) std::this_thread::yield();
        host.dispatch(effect, effEditIdle);
        for (VstInt32 index = 0; index < kNumParams; ++index) {
            CControl* slider = stress::controlWithTag(effect, index);
            if (!slider) continue;
            ++check.controlsSeen;
            if (slider->getValue() != effect->getParameter(effect, index)) ++check.mismatches;
        }
        host.dispatch(effect, effEditClose);
    });

    std::this_thread::sleep_for(std::chrono::duration<double>(runSeconds()));
    stop.store(true);
    audio.join();
    hostThread.join();
    editorThread.join();

    EXPECT_GT(blocks.load(), 100);
    EXPECT_EQ(check.controlsSeen, kNumParams);
    EXPECT_EQ(check.mismatches, 0) << "sliders that missed a change";
    EXPECT_GT(host.automations(), 0) << "the editor's changes reach the host";
    host.close(effect);
}

}  // namespace
