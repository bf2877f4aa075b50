// The time input on its own: what the reader takes from well-formed and
// broken sequences (only what fits, never past the bound it is given).
#include <gtest/gtest.h>

#include <lv2/atom/atom.h>

#include <cstring>
#include <vector>

#include "plugins/lv2/time_reader.h"
#include "tests/lv2/position_writer.h"

namespace {

using vantrel::BarPosition;
using vantrel::lv2test::Position;

struct Collected final : vantrel::lv2::PositionSink {
    std::vector<int64_t> frames;
    std::vector<BarPosition> fields;
    void position(int64_t frame, const BarPosition& f) override {
        frames.push_back(frame);
        fields.push_back(f);
    }
};

class TimeReader : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(vantrel::lv2::mapTimeUrids(map.mapFeature(), &urids)); }
    // A sequence of positions at the given frames, 120 bpm, bar 2 beat 1.5.
    std::vector<uint8_t> sequence(const std::vector<int64_t>& frames) {
        std::vector<uint64_t> buffer(512);
        writer.begin(buffer.data(), uint32_t(buffer.size() * sizeof(uint64_t)));
        for (int64_t frame : frames) {
            Position p;
            p.frame = frame;
            p.bar = 2.0;
            p.barBeat = 1.5;
            writer.add(p);
        }
        writer.end();
        const auto* atom = reinterpret_cast<const LV2_Atom*>(buffer.data());
        const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
        return std::vector<uint8_t>(bytes, bytes + sizeof(LV2_Atom) + atom->size);
    }
    Collected read(const std::vector<uint8_t>& bytes, uint32_t capacity) {
        // Exactly capacity bytes on the heap, so that AddressSanitizer sees
        // any read beyond them.
        std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + std::min<std::size_t>(capacity, bytes.size()));
        Collected c;
        vantrel::lv2::readPositions(exact.data(), uint32_t(exact.size()), urids, c);
        return c;
    }
    LV2_Atom* header(std::vector<uint8_t>& bytes) { return reinterpret_cast<LV2_Atom*>(bytes.data()); }

    vantrel::lv2test::UridMap map;
    vantrel::lv2test::PositionWriter writer{map};
    vantrel::lv2::TimeUrids urids;
};

TEST_F(TimeReader, ReadsEveryFieldOfEachPosition) {
    const Collected c = read(sequence({0, 300}), 1 << 20);
    ASSERT_EQ(c.frames, (std::vector<int64_t>{0, 300}));
    const BarPosition& f = c.fields[1];
    EXPECT_TRUE(f.hasBpm && f.hasSpeed && f.hasBar && f.hasBarBeat && f.hasBeatsPerBar);
    EXPECT_EQ(f.bpm, 120.0);
    EXPECT_EQ(f.speed, 1.0);
    EXPECT_EQ(f.bar, 2.0);
    EXPECT_EQ(f.barBeat, 1.5);
    EXPECT_EQ(f.beatsPerBar, 4.0);
}

TEST_F(TimeReader, TakesOnlyWhatFitsInTheBound) {
    const std::vector<uint8_t> two = sequence({0, 300});
    const uint32_t one = uint32_t(sequence({0}).size());
    struct Case {
        const char* what;
        uint32_t capacity;
        std::size_t positions;
    };
    const Case cases[] = {
        {"whole", uint32_t(two.size()), 2},
        {"cut inside the second event", uint32_t(two.size()) - 9, 1},
        {"cut after the first event", one, 1},
        {"cut inside the first event", one - 12, 0},
        {"only the sequence header", uint32_t(sizeof(LV2_Atom_Sequence)), 0},
        {"cut inside the header", 6, 0},
        {"nothing", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(two, c.capacity).frames.size(), c.positions) << c.what;
    }
}

TEST_F(TimeReader, IgnoresWhatItCannotRead) {
    struct Case {
        const char* what;
        void (*corrupt)(std::vector<uint8_t>&, const vantrel::lv2::TimeUrids&);
        std::size_t positions;
    };
    // Offsets into one sequence of two positions: the sequence header (16),
    // then per event the time stamp (8), the atom header (8), the object body.
    const Case cases[] = {
        {"sequence larger than its buffer: read up to the bound",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids&) {
             reinterpret_cast<LV2_Atom*>(b.data())->size = 0xFFFFFFF0u;
         },
         2},
        {"not a sequence",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids& u) {
             reinterpret_cast<LV2_Atom*>(b.data())->type = u.atomInt;
         },
         0},
        {"time stamps in beats",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids& u) {
             reinterpret_cast<LV2_Atom_Sequence*>(b.data())->body.unit = u.beatTime;
         },
         0},
        {"a unit left unset (Ardour): frames",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids&) {
             reinterpret_cast<LV2_Atom_Sequence*>(b.data())->body.unit = 0xDEADBEEFu;
         },
         2},
        {"first event of another type",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids& u) {
             reinterpret_cast<LV2_Atom_Event*>(b.data() + sizeof(LV2_Atom_Sequence))->body.type = u.atomLong;
         },
         1},
        {"first object of another kind",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids& u) {
             auto* event = reinterpret_cast<LV2_Atom_Event*>(b.data() + sizeof(LV2_Atom_Sequence));
             reinterpret_cast<LV2_Atom_Object_Body*>(event + 1)->otype = u.speed;
         },
         1},
        {"first event larger than the sequence",
         [](std::vector<uint8_t>& b, const vantrel::lv2::TimeUrids&) {
             reinterpret_cast<LV2_Atom_Event*>(b.data() + sizeof(LV2_Atom_Sequence))->body.size = 0x7FFFFFFFu;
         },
         0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = sequence({0, 300});
        c.corrupt(bytes, urids);
        EXPECT_EQ(read(bytes, uint32_t(bytes.size())).frames.size(), c.positions) << c.what;
    }
    Collected none;
    vantrel::lv2::readPositions(nullptr, 1024, urids, none);
    EXPECT_TRUE(none.frames.empty()) << "unconnected";
}

TEST_F(TimeReader, ValuesOfTheWrongSizeAreLeftOut) {
    std::vector<uint8_t> bytes = sequence({0});
    // The first property's value (beats per minute, a Float) declared 2 bytes long.
    const std::size_t firstValue = sizeof(LV2_Atom_Sequence) + sizeof(LV2_Atom_Event) + sizeof(LV2_Atom_Object_Body) +
                                   offsetof(LV2_Atom_Property_Body, value);
    reinterpret_cast<LV2_Atom*>(bytes.data() + firstValue)->size = 2;
    const Collected c = read(bytes, uint32_t(bytes.size()));
    ASSERT_EQ(c.fields.size(), 1u);
    EXPECT_FALSE(c.fields[0].hasBpm);
}

}  // namespace
