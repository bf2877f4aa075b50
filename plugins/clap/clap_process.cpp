// The audio path: the host's transport and buffers go to the timeline, which
// runs the block cut at each parameter event's sample; the editor's gestures
// and the coefficients' motion go out to the host.
#include <algorithm>
#include <cstring>

#include "plugins/clap/clap_plugin.h"
#include "plugins/clap/param_table.h"
#include "plugins/clap/transport_record.h"

namespace vantrel::clapfx {

namespace {

clap::EventParamValue valueEvent(int32_t index, float value, uint32_t time) {
    clap::EventParamValue e;
    std::memset(&e, 0, sizeof e);
    e.header = {sizeof e, time, clap::kCoreEventSpace, clap::kEventParamValue, 0};
    e.param_id = kParamTable[index].id;
    e.cookie = nullptr;
    e.note_id = -1;
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    return e;
}

clap::EventParamGesture gestureEvent(uint16_t type, int32_t index, uint32_t time) {
    clap::EventParamGesture e;
    std::memset(&e, 0, sizeof e);
    e.header = {sizeof e, time, clap::kCoreEventSpace, type, 0};
    e.param_id = kParamTable[index].id;
    return e;
}

// The host's events in time order as it must give them; a list that breaks
// the order has its late entries applied where they are met.
class EventCursor {
public:
    explicit EventCursor(const clap::InputEvents* list)
        : events(list && list->size && list->get ? list : nullptr), count(events ? events->size(events) : 0) {}

    // The next event at or before time, or null.
    const clap::EventHeader* nextUpTo(uint32_t time) {
        while (at < count) {
            const clap::EventHeader* e = events->get(events, at);
            if (!e) {
                ++at;
                continue;
            }
            if (e->time > time) return nullptr;
            ++at;
            return e;
        }
        return nullptr;
    }

    // The time of the next event, or UINT32_MAX when none is left.
    uint32_t nextTime() const {
        for (uint32_t i = at; i < count; ++i) {
            if (const clap::EventHeader* e = events->get(events, i)) return e->time;
        }
        return UINT32_MAX;
    }

private:
    const clap::InputEvents* events;
    uint32_t count;
    uint32_t at = 0;
};

}  // namespace

void ClapPlugin::applyEvent(const clap::EventHeader* event) {
    if (event->space_id != clap::kCoreEventSpace || event->type != clap::kEventParamValue) return;
    if (event->size < sizeof(clap::EventParamValue)) return;
    const auto* e = reinterpret_cast<const clap::EventParamValue*>(event);
    const int32_t index = indexOfParamId(e->param_id);
    // The coefficients are read-only: a host's value for them is dropped.
    if (index < 0 || !isHostWritable(index) || !(e->value == e->value)) return;
    const ParamEntry& entry = kParamTable[index];
    engine.setParameter(index, float(std::clamp(e->value, entry.minValue, entry.maxValue)));
}

int32_t ClapPlugin::process(const clap::Process& p) {
    const uint32_t frames = p.frames_count;
    Transport record;
    if (p.transport) record = transportFromClap(*p.transport, sampleRate);
    timeline.record(p.transport ? &record : nullptr);
    const clap::AudioBuffer* in = p.audio_inputs_count > 0 ? p.audio_inputs : nullptr;
    clap::AudioBuffer* out = p.audio_outputs_count > 0 ? p.audio_outputs : nullptr;
    if (out) out->constant_mask = 0;

    const int32_t channels = kind.channels;
    bool haveBuffers = in && out && in->data32 && out->data32 && in->channel_count >= uint32_t(channels) &&
                       out->channel_count >= uint32_t(channels);
    for (int32_t c = 0; haveBuffers && c < channels; ++c) haveBuffers = in->data32[c] && out->data32[c];

    coefficients.begin(engine);
    timeline.beginBlock(haveBuffers ? in->data32 : nullptr, haveBuffers ? out->data32 : nullptr, frames, true);
    EventCursor cursor(p.in_events);
    for (uint32_t at = 0;;) {
        while (const clap::EventHeader* e = cursor.nextUpTo(at)) applyEvent(e);
        const uint32_t end = std::min(frames, std::max(cursor.nextTime(), at + 1));
        timeline.runUntil(end);
        at = end;
        if (at >= frames) break;
    }
    timeline.finishBlock();
    while (const clap::EventHeader* e = cursor.nextUpTo(UINT32_MAX)) applyEvent(e);
    // Buffers the engine cannot filter (too few channels, none in) give
    // silence rather than whatever the host left in them.
    if (!haveBuffers && out && out->data32) {
        for (uint32_t c = 0; c < out->channel_count; ++c) {
            if (out->data32[c]) std::memset(out->data32[c], 0, sizeof(float) * frames);
        }
    }

    sendEdits(p.out_events, 0);
    // The coefficients' motion, once per block, as the values they reached.
    if (p.out_events && p.out_events->try_push) {
        const uint32_t last = frames > 0 ? frames - 1 : 0;
        coefficients.forEachMoved(engine, [&](int32_t index, float value) {
            const clap::EventParamValue e = valueEvent(index, value, last);
            p.out_events->try_push(p.out_events, &e.header);
        });
    }
    return clap::kProcessContinue;
}

void ClapPlugin::flush(const clap::InputEvents* in, const clap::OutputEvents* out) {
    EventCursor cursor(in);
    while (const clap::EventHeader* e = cursor.nextUpTo(UINT32_MAX)) applyEvent(e);
    sendEdits(out, 0);
}

void ClapPlugin::sendEdits(const clap::OutputEvents* out, uint32_t time) {
    const bool canSend = out && out->try_push;
    Edit edit;
    while (edits.pop(edit)) {
        if (!canSend) continue;
        if (edit.kind == Edit::kValue) {
            const clap::EventParamValue e = valueEvent(edit.index, edit.value, time);
            out->try_push(out, &e.header);
        } else {
            const uint16_t type =
                edit.kind == Edit::kBegin ? clap::kEventParamGestureBegin : clap::kEventParamGestureEnd;
            const clap::EventParamGesture e = gestureEvent(type, edit.index, time);
            out->try_push(out, &e.header);
        }
    }
}

}  // namespace vantrel::clapfx
