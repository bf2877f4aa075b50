#include "plugins/lv2/time_reader.h"

#include <lv2/atom/atom.h>

#include <cstddef>
#include <cstring>

namespace vantrel::lv2 {

namespace {

// Atoms are padded to 8 bytes inside sequences and objects.
constexpr uint32_t padded(uint32_t size) { return (size + 7u) & ~7u; }

// A bounded view of bytes; every read checks the bound and copies, since a
// host's buffer need not be aligned for the type.
struct Bytes {
    const uint8_t* data;
    uint32_t size;

    template <typename T>
    bool read(uint32_t offset, T* out) const {
        if (offset > size || size - offset < sizeof(T)) return false;
        std::memcpy(out, data + offset, sizeof(T));
        return true;
    }
    // The atom at offset whose body fits, and the view of its body.
    bool atom(uint32_t offset, LV2_Atom* header, Bytes* body) const {
        if (!read(offset, header)) return false;
        const uint32_t start = offset + uint32_t(sizeof(LV2_Atom));
        if (header->size > size - start) return false;
        *body = {data + start, header->size};
        return true;
    }
};

bool readNumber(const TimeUrids& u, const LV2_Atom& header, const Bytes& body, double* out) {
    if (header.type == u.atomFloat) {
        float v;
        if (!body.read(0, &v)) return false;
        *out = v;
    } else if (header.type == u.atomDouble) {
        double v;
        if (!body.read(0, &v)) return false;
        *out = v;
    } else if (header.type == u.atomInt) {
        int32_t v;
        if (!body.read(0, &v)) return false;
        *out = v;
    } else if (header.type == u.atomLong) {
        int64_t v;
        if (!body.read(0, &v)) return false;
        *out = double(v);
    } else {
        return false;
    }
    return true;
}

// The properties of a time:Position object body; false for other objects.
bool readPosition(const TimeUrids& u, const Bytes& object, BarPosition* fields) {
    LV2_Atom_Object_Body head;
    if (!object.read(0, &head) || head.otype != u.position) return false;
    for (uint32_t offset = sizeof head; offset < object.size;) {
        LV2_Atom_Property_Body property;
        if (!object.read(offset, &property)) break;
        LV2_Atom value;
        Bytes body;
        const uint32_t valueOffset = offset + uint32_t(offsetof(LV2_Atom_Property_Body, value));
        if (!object.atom(valueOffset, &value, &body)) break;
        struct Field {
            LV2_URID key;
            bool* has;
            double* value;
        };
        const Field known[] = {
            {u.beatsPerMinute, &fields->hasBpm, &fields->bpm},
            {u.speed, &fields->hasSpeed, &fields->speed},
            {u.bar, &fields->hasBar, &fields->bar},
            {u.barBeat, &fields->hasBarBeat, &fields->barBeat},
            {u.beatsPerBar, &fields->hasBeatsPerBar, &fields->beatsPerBar},
        };
        for (const Field& f : known) {
            if (property.key == f.key && readNumber(u, value, body, f.value)) *f.has = true;
        }
        const uint32_t next = valueOffset + uint32_t(sizeof(LV2_Atom)) + value.size;
        if (next < valueOffset || next > object.size) break;
        offset = padded(next);
    }
    return true;
}

}  // namespace

void readPositions(const void* buffer, uint32_t capacity, const TimeUrids& u, PositionSink& sink) {
    if (!buffer || u.sequence == 0) return;
    const Bytes all = {static_cast<const uint8_t*>(buffer),
                       capacity < kSequenceReadLimit ? capacity : kSequenceReadLimit};
    LV2_Atom header;
    if (!all.read(0, &header) || header.type != u.sequence) return;
    // A sequence that claims more than the bound is read as far as the bound.
    const uint32_t room = all.size - uint32_t(sizeof header);
    const Bytes sequence = {all.data + sizeof header, header.size < room ? header.size : room};
    LV2_Atom_Sequence_Body head;
    if (!sequence.read(0, &head)) return;
    // Time stamps in beats cannot be placed in the block: not read. Any
    // other unit counts as frames: Ardour 7 leaves the unit field of its
    // input sequences unset (seen as arbitrary values), with frame stamps.
    if (u.beatTime != 0 && head.unit == u.beatTime) return;

    for (uint32_t offset = sizeof head; offset < sequence.size;) {
        int64_t frame;
        LV2_Atom event;
        Bytes body;
        if (!sequence.read(offset, &frame)) return;
        const uint32_t atomOffset = offset + uint32_t(sizeof frame);
        if (!sequence.atom(atomOffset, &event, &body)) return;
        BarPosition fields;
        if ((event.type == u.object || event.type == u.blank) && readPosition(u, body, &fields))
            sink.position(frame, fields);
        const uint32_t next = atomOffset + uint32_t(sizeof(LV2_Atom)) + event.size;
        if (next < atomOffset) return;
        offset = padded(next);
        if (offset < next) return;  // wrapped
    }
}

}  // namespace vantrel::lv2
