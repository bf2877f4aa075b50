// The threads of a VST 3 host at once, on the adaptor linked in (under
// ThreadSanitizer in scripts/sanitize.sh): process with parameter points and
// a context on the audio thread while the main thread uses the controller
// (values, texts, state).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plugins/vst3/plugin_factory.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

TEST(Vst3Threads, ProcessWhileTheControllerIsUsed) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        Instance instance(kind.classId, vantrel::vst3fx::pluginFactory());
        ASSERT_TRUE(instance.start(48000.0, 128));
        std::atomic<bool> running{true};
        std::atomic<int> blocks{0};
        std::thread audio([&] {
            std::vector<float> in(128, 0.25f), out(128);
            float* ins[2] = {in.data(), in.data()};
            float* outs[2] = {out.data(), out.data()};
            ProcessContext context = playingContext(48000.0, 140.0, 0.0, 0.0);
            ParameterChanges changes, reported;
            for (int b = 0; running || b < 200; ++b) {
                changes.clear();
                reported.clear();
                changes.add(kRateId, b % 128, (b % 24) / 23.0);
                changes.add(kSmoothingId, 64, (b % 10) / 10.0);
                instance.process(ins, outs, kind.channels, 128, &changes, &reported, &context);
                context.projectTimeMusic += 128.0 / 48000.0 * 140.0 / 60.0;
                ++blocks;
            }
        });
        IEditController& c = *instance.controller;
        String128 text;
        while (blocks < 200) {
            c.setParamNormalized(kTempoId, 0.5);
            c.setParamNormalized(kTempoId, 0.0);
            for (ParamID id : {kRateId, kTempoId, kSmoothingId, kCoefficientIds[0], kCoefficientIds[4]}) {
                c.getParamStringByValue(id, c.getParamNormalized(id), text);
            }
            MemoryStream saved;
            ASSERT_EQ(instance.component->getState(&saved), kResultOk);
            saved.at = 0;
            ASSERT_EQ(instance.component->setState(&saved), kResultOk);
        }
        running = false;
        audio.join();
    }
}

}  // namespace
