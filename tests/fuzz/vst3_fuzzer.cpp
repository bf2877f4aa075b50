// libFuzzer target on the VST 3 adaptor linked in. The first byte picks:
// even, the rest is a saved state handed out in chunks of a size the byte
// picks (a stream it accepts must be exactly what it saves again; one it
// refuses must leave every value as it was); odd, the rest is a block's
// parameter changes, 11 bytes a point (id, offset, value): in a flush of 0
// samples they must leave the coefficients alone, and in a block with a
// context the output changes must be one point per moved coefficient, at
// the block's last sample, with the value the controller reads.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plugins/vst3/plugin_factory.h"
#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

using namespace vst3;
using namespace vantrel::vst3test;

namespace {

constexpr int32_t kFrames = 256;
const ParamID kIds[] = {kRateId, kTempoId, kSmoothingId, 10, 11, 12, 13, 14, 99};

std::vector<uint8_t> saved(Instance& instance) {
    MemoryStream out;
    if (instance.component->getState(&out) != kResultOk) std::abort();
    return out.bytes;
}

void fuzzState(Instance& instance, const uint8_t* data, size_t size, uint8_t mode) {
    const std::size_t chunk = 1 + (mode >> 1) % 16;
    const std::size_t failAt = mode & 0x80 ? size / 2 : SIZE_MAX;
    const std::vector<uint8_t> stream(data, data + size);
    const std::vector<uint8_t> before = saved(instance);
    MemoryStream in(stream, chunk, failAt);
    if (instance.component->setState(&in) != kResultOk) {
        if (saved(instance) != before) std::abort();
        return;
    }
    if (saved(instance) != stream) std::abort();
}

void fuzzChanges(Instance& instance, const uint8_t* data, size_t size) {
    ParameterChanges changes(8);
    for (std::size_t at = 0; at + 11 <= size; at += 11) {
        const ParamID id = kIds[data[at] % (sizeof kIds / sizeof kIds[0])];
        int16_t offset;
        double value;
        std::memcpy(&offset, data + at + 1, sizeof offset);
        std::memcpy(&value, data + at + 3, sizeof value);
        changes.add(id, offset, value);
    }
    double coefficients[5];
    for (int k = 0; k < 5; ++k) coefficients[k] = instance.controller->getParamNormalized(kCoefficientIds[k]);
    if (instance.process(nullptr, nullptr, 0, 0, &changes, nullptr, nullptr) != kResultOk) std::abort();
    for (int k = 0; k < 5; ++k) {
        if (instance.controller->getParamNormalized(kCoefficientIds[k]) != coefficients[k]) std::abort();
    }

    static std::vector<float> in(kFrames), out(kFrames);
    for (int i = 0; i < kFrames; ++i) in[std::size_t(i)] = float(std::sin(i * 0.1));
    float* ins[1] = {in.data()};
    float* outs[1] = {out.data()};
    ProcessContext context = playingContext(44100.0, 120.0, 0.0, 0.0);
    ParameterChanges reported(5);
    if (instance.process(ins, outs, 1, kFrames, &changes, &reported, &context) != kResultOk) std::abort();
    for (const ValueQueue& queue : reported.queues) {
        if (queue.id < kCoefficientIds[0] || queue.id > kCoefficientIds[4] || queue.points.size() != 1) std::abort();
        if (queue.points[0].offset != kFrames - 1) std::abort();
        if (queue.points[0].value != instance.controller->getParamNormalized(queue.id)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static Instance instance(kKinds[1].classId, vantrel::vst3fx::pluginFactory());
    static const bool started = instance.start(44100.0, kFrames);
    if (!started) std::abort();
    if (data[0] % 2 == 0) {
        fuzzState(instance, data + 1, size - 1, data[0]);
    } else {
        fuzzChanges(instance, data + 1, size - 1);
    }
    return 0;
}
