// libFuzzer target: blocks of any length with any input event list (values
// of any id, time and value, events of any type and claimed size, out of
// order) and any transport record, through the stereo or the mono plug-in.
// Checks that the output queue holds the coefficients' motion once per
// block at most, at a time inside the block, with the values the host then
// reads.
#include <cstdlib>
#include <vector>

#include "plugins/clap/param_table.h"
#include "tests/fuzz/clap_fuzz_support.h"

using namespace vantrel::claptest;
using vantrel::clapfuzz::Bytes;

namespace {

constexpr uint32_t kMaxFrames = 512;

clap::Id pickId(uint8_t selector) {
    // Mostly the plug-in's ids, sometimes any.
    if (selector < 0xF0) return vantrel::clapfx::kParamTable[selector % kNumParams].id;
    return selector;
}

void checkOutput(const Instance& instance, const std::vector<RecordedEvent>& events, uint32_t frames) {
    int seen[kNumParams] = {};
    for (const RecordedEvent& e : events) {
        if (e.type != clap::kEventParamValue) std::abort();  // no editor here: no gestures
        if (frames > 0 && e.time >= frames) std::abort();
        const int32_t index = vantrel::clapfx::indexOfParamId(e.id);
        if (index < kA0 || ++seen[index] > 1) std::abort();
        if (float(e.value) != float(instance.value(e.id))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Host host;
    static Instance stereo(host, kStereoId.c_str(), vantrel::clapfuzz::factory());
    static Instance mono(host, kMonoId.c_str(), vantrel::clapfuzz::factory());
    static bool active = stereo.activate(44100.0, kMaxFrames) && mono.activate(48000.0, kMaxFrames);
    if (!active) std::abort();

    Bytes in(data, size);
    const uint8_t choice = in.take<uint8_t>();
    Instance& instance = choice & 1 ? mono : stereo;
    const uint32_t channels = choice & 1 ? 1 : 2;
    if (choice & 2) instance.plugin()->reset(instance.plugin());
    static std::vector<float> buffer(2 * kMaxFrames);

    while (!in.empty()) {
        const uint32_t frames = in.take<uint16_t>() % (kMaxFrames + 1);
        const uint8_t count = in.take<uint8_t>() % 16;
        EventList events;
        for (uint8_t i = 0; i < count; ++i) {
            const uint8_t kind = in.take<uint8_t>();
            const uint32_t time = in.take<uint16_t>();
            if (kind < 0xE0) {
                events.paramValue(time, pickId(in.take<uint8_t>()), in.take<double>());
            } else {
                // Another event type, or a parameter event claiming too small a size.
                clap::EventParamValue e{};
                e.header = {uint32_t(in.take<uint8_t>()), time, uint16_t(kind & 1), uint16_t(in.take<uint8_t>() % 16),
                            0};
                e.param_id = pickId(in.take<uint8_t>());
                e.value = in.take<double>();
                events.raw(&e, sizeof e);
            }
        }
        clap::EventTransport transport = playingTransport(in.take<double>(), 0.0, 0.0);
        transport.flags = in.take<uint8_t>();
        transport.song_pos_beats = in.take<int64_t>();
        transport.bar_start = in.take<int64_t>();
        transport.tsig_num = in.take<uint16_t>();
        transport.tsig_denom = in.take<uint16_t>();
        const bool withTransport = in.take<uint8_t>() & 1;

        for (float& s : buffer) s = 0.25f;
        float* io[2] = {buffer.data(), buffer.data() + kMaxFrames};
        OutputRecorder out;
        if (instance.process(io, io, channels, frames, &events, withTransport ? &transport : nullptr, &out) !=
            clap::kProcessContinue)
            std::abort();
        checkOutput(instance, out.events, frames);
    }
    return 0;
}
