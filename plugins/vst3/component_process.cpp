// The audio path: the block's context and buffers go to the host timeline,
// which runs the block cut at each parameter point's sample; the
// coefficients' motion goes out as output parameter changes.
#include <algorithm>
#include <cstring>

#include "plugins/vst3/context_record.h"
#include "plugins/vst3/param_values.h"
#include "plugins/vst3/vantrel_component.h"
#include "product/parameter_table.h"

namespace vantrel::vst3fx {

namespace {

using namespace vst3;

// The points of the block's queues for this plug-in's parameters, merged in
// time order. A queue is read point by point, nothing is copied.
class PointCursor {
public:
    static constexpr int32_t kMaxQueues = 2 * kNumParams;  // a host may send one id twice

    explicit PointCursor(IParameterChanges* changes) {
        const int32_t count = changes ? changes->getParameterCount() : 0;
        for (int32_t q = 0; q < count && used < kMaxQueues; ++q) {
            IParamValueQueue* queue = changes->getParameterData(q);
            if (!queue) continue;
            const int32_t index = product::indexOfId(queue->getParameterId());
            if (index < 0) continue;
            Entry& e = entries[used];
            e = {queue, index, 0, queue->getPointCount(), 0, 0.0};
            if (load(e)) ++used;
        }
    }

    // The offset of the next point, or INT32_MAX when none is left.
    int32_t nextOffset() const {
        int32_t next = INT32_MAX;
        for (int32_t i = 0; i < used; ++i) {
            if (entries[i].point < entries[i].points) next = std::min(next, entries[i].offset);
        }
        return next;
    }

    // Each point at or before offset, as apply(index, value).
    template <typename Apply>
    void takeUpTo(int32_t offset, Apply&& apply) {
        for (int32_t i = 0; i < used; ++i) {
            Entry& e = entries[i];
            while (e.point < e.points && e.offset <= offset) {
                apply(e.index, e.value);
                ++e.point;
                load(e);
            }
        }
    }

private:
    struct Entry {
        IParamValueQueue* queue;
        int32_t index;
        int32_t point;
        int32_t points;
        int32_t offset;
        ParamValue value;
    };

    // Reads the entry's current point; false when it has none left. A point
    // the queue cannot give ends its queue; offsets before the block count
    // as its start.
    static bool load(Entry& e) {
        while (e.point < e.points) {
            int32_t offset = 0;
            ParamValue value = 0.0;
            if (e.queue->getPoint(e.point, offset, value) == kResultOk) {
                e.offset = std::max(offset, 0);
                e.value = value;
                return true;
            }
            e.points = e.point;
        }
        return false;
    }

    Entry entries[kMaxQueues];
    int32_t used = 0;
};

float* const* channelsOf(const AudioBusBuffers* bus, int32_t channels) {
    if (!bus || bus->numChannels < channels || !bus->channelBuffers32) return nullptr;
    for (int32_t c = 0; c < channels; ++c) {
        if (!bus->channelBuffers32[c]) return nullptr;
    }
    return bus->channelBuffers32;
}

}  // namespace

TResult VantrelComponent::process(ProcessData& data) {
    if (data.numSamples < 0) return kInvalidArgument;
    if (data.numSamples > 0 && data.symbolicSampleSize != kSample32) return kInvalidArgument;
    const uint32_t frames = uint32_t(data.numSamples);
    Transport record;
    if (data.processContext) record = transportFromContext(*data.processContext, sampleRate);
    timeline.record(data.processContext ? &record : nullptr);

    AudioBusBuffers* in = data.numInputs > 0 ? data.inputs : nullptr;
    AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
    float* const* inputs = frames > 0 ? channelsOf(in, kind.channels) : nullptr;
    float* const* outputs = frames > 0 ? channelsOf(out, kind.channels) : nullptr;
    const bool haveBuffers = inputs && outputs;

    coefficients.begin(engine);
    timeline.beginBlock(haveBuffers ? inputs : nullptr, haveBuffers ? outputs : nullptr, frames, true);
    PointCursor points(data.inputParameterChanges);
    auto apply = [this](int32_t index, ParamValue value) { applyHostValue(index, value); };
    for (uint32_t at = 0;;) {
        points.takeUpTo(int32_t(at), apply);
        const int32_t next = points.nextOffset();
        const uint32_t end = next == INT32_MAX ? frames : std::min(frames, std::max(uint32_t(next), at + 1));
        timeline.runUntil(end);
        at = end;
        if (at >= frames) break;
    }
    timeline.finishBlock();
    points.takeUpTo(INT32_MAX, apply);

    if (out && frames > 0) {
        out->silenceFlags = 0;
        // Buffers the engine cannot filter (too few channels, none in) give
        // silence rather than whatever the host left in them.
        if (!haveBuffers && out->channelBuffers32) {
            for (int32_t c = 0; c < out->numChannels; ++c) {
                if (out->channelBuffers32[c]) std::memset(out->channelBuffers32[c], 0, sizeof(float) * frames);
            }
        }
    }
    reportCoefficients(data.outputParameterChanges, data.numSamples);
    return kResultOk;
}

// The coefficients' motion, once per block, as the values they reached at
// its last sample.
void VantrelComponent::reportCoefficients(IParameterChanges* out, int32_t frames) {
    if (!out) return;
    const int32_t last = frames > 0 ? frames - 1 : 0;
    coefficients.forEachMoved(engine, [&](int32_t index, float value) {
        int32_t slot = 0;
        const ParamID id = product::parameter(index).id;
        if (IParamValueQueue* queue = out->addParameterData(id, slot)) {
            int32_t point = 0;
            queue->addPoint(last, normalizedFromValue(index, value), point);
        }
    });
}

}  // namespace vantrel::vst3fx
