// CLAP's threads at once, on the adaptor linked in (so that the sanitizer
// sees every access): two instances' audio threads processing blocks with
// parameter events and transports, and the main thread reading values and
// texts, saving and loading state and making editor edits, whose gestures
// the audio threads deliver. Run under ThreadSanitizer by
// scripts/sanitize.sh; VANTREL_STRESS_SECONDS sets the length (default 1).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "plugins/clap/clap_plugin.h"
#include "plugins/clap/param_table.h"
#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"
#include "tests/support/host_values.h"

extern "C" const clap::PluginEntry clap_entry;

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;

double stressSeconds() {
    const char* text = std::getenv("VANTREL_STRESS_SECONDS");
    const double seconds = text ? std::atof(text) : 1.0;
    return seconds > 0.0 ? seconds : 1.0;
}

struct Counts {
    std::atomic<int> blocks{0};
    std::atomic<int> gestureEvents{0};
};

void audioThread(Instance& instance, uint32_t channels, const std::atomic<bool>& stop, Counts& counts) {
    std::vector<float> buffer(2 * 256, 0.1f);
    float* io[2] = {buffer.data(), buffer.data() + 256};
    EventList events;
    double quarters = 0.0;
    for (int block = 0; !stop.load(std::memory_order_relaxed); ++block) {
        events.clear();
        events.paramValue(uint32_t(block % 256), kRateId, vantrel::testsupport::rateValue(block % 24));
        events.paramValue(200, kSmoothingId, (block % 10) / 10.0);
        clap::EventTransport transport = playingTransport(120.0 + block % 7, quarters, 0.0);
        quarters += 256.0 * 2.0 / 44100.0;
        OutputRecorder out;
        instance.process(io, io, channels, 256, &events, block % 5 == 0 ? nullptr : &transport, &out);
        for (const RecordedEvent& e : out.events)
            if (e.type == clap::kEventParamGestureBegin) counts.gestureEvents.fetch_add(1);
        counts.blocks.fetch_add(1);
    }
}

TEST(ClapThreads, TwoAudioThreadsAndTheMainThread) {
    const auto* factory = static_cast<const clap::PluginFactory*>(clap_entry.get_factory(clap::kPluginFactoryId));
    ASSERT_NE(factory, nullptr);
    Host host;
    Instance stereo(host, kStereoId.c_str(), factory);
    Instance mono(host, kMonoId.c_str(), factory);
    ASSERT_NE(stereo.plugin(), nullptr);
    ASSERT_NE(mono.plugin(), nullptr);
    ASSERT_TRUE(stereo.activate(44100.0, 256));
    ASSERT_TRUE(mono.activate(48000.0, 256));
    // The editor's side of the stereo instance, as the editor calls it.
    auto& controller = *static_cast<vantrel::EditController*>(static_cast<ClapPlugin*>(stereo.plugin()->plugin_data));

    std::atomic<bool> stop{false};
    Counts stereoCounts, monoCounts;
    std::thread a([&] { audioThread(stereo, 2, stop, stereoCounts); });
    std::thread b([&] { audioThread(mono, 1, stop, monoCounts); });

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(stressSeconds());
    int edits = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (Instance* instance : {&stereo, &mono}) {
            char text[64];
            for (const ParamEntry& entry : kParamTable) {
                const double value = instance->value(entry.id);
                instance->params()->value_to_text(instance->plugin(), entry.id, value, text, sizeof text);
            }
            OutStream saved;
            ASSERT_TRUE(instance->state()->save(instance->plugin(), saved.stream()));
            InStream in(saved.bytes);
            ASSERT_TRUE(instance->state()->load(instance->plugin(), in.stream()));
        }
        controller.beginEdit(kTempo);
        controller.performEdit(kTempo, vantrel::testsupport::tempoValue(100.0 + edits % 50));
        controller.endEdit(kTempo);
        controller.parameterText(kA0, nullptr, 0);
        controller.takeCoefficientsMoved();
        ++edits;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Let the last edits reach a block.
    const int seen = stereoCounts.blocks.load();
    while (stereoCounts.blocks.load() < seen + 2) std::this_thread::yield();
    stop = true;
    a.join();
    b.join();

    std::printf("%d + %d blocks, %d edits, %d gestures delivered\n", stereoCounts.blocks.load(),
                monoCounts.blocks.load(), edits, stereoCounts.gestureEvents.load());
    EXPECT_GT(stereoCounts.blocks.load(), 0);
    EXPECT_GT(monoCounts.blocks.load(), 0);
    EXPECT_GT(stereoCounts.gestureEvents.load(), 0);
    EXPECT_EQ(monoCounts.gestureEvents.load(), 0) << "edits of one instance reach only its host events";
    EXPECT_LE(stereoCounts.gestureEvents.load(), edits);
}

}  // namespace
