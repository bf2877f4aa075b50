// libFuzzer target: arbitrary bytes become blocks of an LV2 instance's life
// as a host could live it: each block the bytes decide the control port
// values (any float), the frame count (0..4096) and the bytes of the time
// port's buffer, which is exactly as large as the port asks of the host
// (rsz:minimumSize), so that any read beyond it is found. The first bytes
// decide the sample rate, whether the host offers the URID map and whether it
// connects the time port. The URIDs are the reader's, mapped first, so that
// small numbers name the atom types the reader looks for.
//
// Besides what the sanitizers find: every output sample is finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "plugins/lv2/plugin.h"
#include "plugins/lv2/ports.h"
#include "plugins/lv2/time_reader.h"
#include "tests/lv2/urid_map.h"

namespace {

constexpr int kMaxFrames = 4096;
constexpr int kMaxBlocks = 64;
const double kRates[] = {44100.0, 48000.0, 96000.0, 22050.0, 1.0, 0.0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    vantrel::lv2test::UridMap map;
    vantrel::lv2::TimeUrids urids;
    vantrel::lv2::mapTimeUrids(map.mapFeature(), &urids);

    const double rate = in.PickValueInArray(kRates);
    const bool withMap = in.ConsumeBool();
    const bool connectTime = in.ConsumeBool();
    const int channels = in.ConsumeBool() ? 2 : 1;
    vantrel::lv2::Plugin plugin(channels, rate, withMap ? map.mapFeature() : nullptr);

    float controls[kNumParams] = {};
    for (int32_t i = 0; i < kNumParams; ++i) {
        controls[i] = vantrel::lv2::portFromParameter(i, vantrel::kParameterDefaults[i]);
        plugin.connect(uint32_t(i), &controls[i]);
    }
    std::unique_ptr<uint8_t[]> timeBuffer(new uint8_t[vantrel::lv2::kSequenceReadLimit]);
    plugin.connect(vantrel::lv2::kTimePort, connectTime ? timeBuffer.get() : nullptr);
    std::vector<float> audio(4 * kMaxFrames);
    for (int c = 0; c < channels; ++c) {
        plugin.connect(vantrel::lv2::audioInputPort(c), audio.data() + c * kMaxFrames);
        plugin.connect(vantrel::lv2::audioOutputPort(c, channels), audio.data() + (2 + c) * kMaxFrames);
    }
    plugin.activate();

    for (int block = 0; block < kMaxBlocks && in.remaining_bytes() > 0; ++block) {
        if (in.ConsumeBool()) {
            for (int32_t i = 0; i < kA0; ++i) controls[i] = in.ConsumeFloatingPoint<float>();
        }
        const int frames = in.ConsumeIntegralInRange<int>(0, kMaxFrames);
        // The host's buffer: the bytes given, the rest as a host leaves it.
        std::memset(timeBuffer.get(), 0, vantrel::lv2::kSequenceReadLimit);
        const std::vector<uint8_t> bytes =
            in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, vantrel::lv2::kSequenceReadLimit));
        if (!bytes.empty()) std::memcpy(timeBuffer.get(), bytes.data(), bytes.size());
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i) audio[c * kMaxFrames + i] = std::sin(0.01f * float(i + c));
        plugin.run(uint32_t(frames));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                if (!std::isfinite(audio[(2 + c) * kMaxFrames + i])) std::abort();
    }
    plugin.deactivate();
    return 0;
}
