// The audio thread's calls allocate nothing: process with parameter events,
// transports and editor gestures to deliver, reset, and flush, on the
// adaptor linked in with the allocation counter.
#include <gtest/gtest.h>

#include <vector>

#include "plugins/clap/clap_plugin.h"
#include "plugins/clap/param_table.h"
#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/host_values.h"

extern "C" const clap::PluginEntry clap_entry;

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;

TEST(ClapAudioThread, AllocatesNothing) {
    const auto* factory = static_cast<const clap::PluginFactory*>(clap_entry.get_factory(clap::kPluginFactoryId));
    ASSERT_NE(factory, nullptr);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Host host;
        Instance instance(host, kind.id.c_str(), factory);
        ASSERT_NE(instance.plugin(), nullptr);
        ASSERT_TRUE(instance.activate(44100.0, 512));
        auto& controller = *static_cast<ClapPlugin*>(instance.plugin()->plugin_data);

        std::vector<float> buffer(1024, 0.1f);
        float* io[2] = {buffer.data(), buffer.data() + 512};
        EventList events;
        events.paramValue(10, kRateId, vantrel::testsupport::rateValue(20));  // short cycles: many starts
        events.paramValue(300, kSmoothingId, 0.5);
        events.paramValue(400, kTempoId, 0.0);
        OutputRecorder out;
        out.events.reserve(4096);
        clap::EventTransport transport = playingTransport(120.0, 0.0, 0.0);

        const allocation_counter::Scope scope;
        for (int block = 0; block < 200; ++block) {
            if (block % 50 == 0) {
                controller.beginEdit(kTempo);
                controller.performEdit(kTempo, 0.25f);
                controller.endEdit(kTempo);
            }
            transport.song_pos_beats += clap::BeatTime(512.0 * 2.0 / 44100.0 * clap::kBeatTimeFactor);
            instance.process(io, io, kind.channels, 512, &events, block % 3 == 0 ? nullptr : &transport, &out);
        }
        instance.plugin()->reset(instance.plugin());
        instance.params()->flush(instance.plugin(), events.list(), out.list());
        EXPECT_EQ(scope.allocations(), 0);
        EXPECT_GT(out.events.size(), 200u) << "the blocks did report motion and gestures";
    }
}

}  // namespace
