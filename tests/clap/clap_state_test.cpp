// clap.state: a saved project reopens as it was saved; a stream that is
// short, garbage or of another version is refused and changes nothing. A
// state with the editor's zoom (version 2) loads beside the version 1 that
// every state without one still is.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugins/clap/param_table.h"
#include "product/state_format.h"
#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"
#include "tests/support/host_values.h"

namespace {

using namespace vantrel::claptest;
using namespace vantrel::clapfx;
using vantrel::product::kMaxStateZoom;
using vantrel::product::kStateSize;

std::vector<double> allValues(const Instance& instance) {
    std::vector<double> values;
    for (const ParamEntry& entry : kParamTable) values.push_back(instance.value(entry.id));
    return values;
}

// An instance whose writable parameters are away from their defaults and
// whose coefficients have moved (one processed block).
void moveAway(Instance& instance, uint32_t channels) {
    instance.flushValue(kRateId, vantrel::testsupport::rateValue(12));
    instance.flushValue(kTempoId, vantrel::testsupport::tempoValue(97.0));
    instance.flushValue(kSmoothingId, 0.0);
    ASSERT_TRUE(instance.activate(44100.0));
    std::vector<float> buffer(64, 0.0f);
    float* io[2] = {buffer.data(), buffer.data() + 32};
    instance.process(io, io, channels, 32, nullptr, nullptr, nullptr);
    instance.deactivate();
}

std::vector<uint8_t> saved(const Instance& instance, std::size_t chunk = SIZE_MAX) {
    OutStream out;
    out.chunk = chunk;
    EXPECT_TRUE(instance.state()->save(instance.plugin(), out.stream()));
    return out.bytes;
}

TEST(ClapState, RoundTripIntoAFreshInstance) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Host host;
        Instance original(host, kind.id.c_str());
        ASSERT_NE(original.plugin(), nullptr) << ClapFile::shared().error();
        moveAway(original, kind.channels);
        const std::vector<uint8_t> bytes = saved(original);
        EXPECT_EQ(bytes.size(), kStateSize);
        EXPECT_EQ(saved(original, 3), bytes) << "a stream taking 3 bytes a call gets the same state";

        Instance reopened(host, kind.id.c_str());
        ASSERT_NE(reopened.plugin(), nullptr);
        EXPECT_NE(allValues(reopened), allValues(original));
        InStream in(bytes, 5);  // 5 bytes a call
        ASSERT_TRUE(reopened.state()->load(reopened.plugin(), in.stream()));
        EXPECT_EQ(allValues(reopened), allValues(original));
    }
}

TEST(ClapState, BadStreamsAreRefusedAndChangeNothing) {
    Host host;
    Instance source(host, kStereoId.c_str());
    ASSERT_NE(source.plugin(), nullptr) << ClapFile::shared().error();
    moveAway(source, 2);
    const std::vector<uint8_t> good = saved(source);
    ASSERT_EQ(good.size(), kStateSize);

    auto with = [&](std::size_t at, uint8_t byte) {
        std::vector<uint8_t> b = good;
        b[at] = byte;
        return b;
    };
    std::vector<uint8_t> nanValue = good;
    const uint32_t nanBits = 0x7fc00000u;
    for (int i = 0; i < 4; ++i) nanValue[kStateSize - 4 + i] = uint8_t(nanBits >> (8 * i));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // Version 2: the same values and a zoom word after them.
    const auto zoomed = [&](uint32_t zoom) {
        std::vector<uint8_t> b = with(4, 2);
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(zoom >> (8 * i)));
        return b;
    };
    std::vector<uint8_t> zoomedLonger = zoomed(2);
    zoomedLonger.push_back(0);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t failAt;
    };
    const Case cases[] = {
        {"empty", {}, SIZE_MAX},
        {"the tag alone", {good.begin(), good.begin() + 4}, SIZE_MAX},
        {"one byte short", {good.begin(), good.end() - 1}, SIZE_MAX},
        {"one byte long", longer, SIZE_MAX},
        {"another tag", with(0, 'X'), SIZE_MAX},
        {"version 2", with(4, 2), SIZE_MAX},
        {"version 0", with(4, 0), SIZE_MAX},
        {"version 2, a zoom of no editor", zoomed(kMaxStateZoom + 1), SIZE_MAX},
        {"version 2 without a zoom", zoomed(0), SIZE_MAX},
        {"version 2, one byte long", zoomedLonger, SIZE_MAX},
        {"version 1 with a zoom word",
         [&] {
             std::vector<uint8_t> b = zoomed(2);
             b[4] = 1;
             return b;
         }(),
         SIZE_MAX},
        {"a NaN value", nanValue, SIZE_MAX},
        {"text", std::vector<uint8_t>(kStateSize, 'a'), SIZE_MAX},
        {"read error mid-way", good, 10},
    };
    Instance target(host, kStereoId.c_str());
    ASSERT_NE(target.plugin(), nullptr);
    target.flushValue(kSmoothingId, 0.5);
    const std::vector<double> before = allValues(target);
    for (const Case& c : cases) {
        InStream in(c.bytes, SIZE_MAX, c.failAt);
        EXPECT_FALSE(target.state()->load(target.plugin(), in.stream())) << c.what;
        EXPECT_EQ(allValues(target), before) << c.what;
    }
    EXPECT_FALSE(target.state()->load(target.plugin(), nullptr));
    InStream in(good);
    EXPECT_TRUE(target.state()->load(target.plugin(), in.stream())) << "and a good one still loads";

    // A zoomed state loads the same values and saves itself again as it
    // came; a zoom back to following the host saves version 1 again.
    InStream zoomedIn(zoomed(3));
    ASSERT_TRUE(target.state()->load(target.plugin(), zoomedIn.stream()));
    EXPECT_EQ(allValues(target), allValues(source));
    EXPECT_EQ(saved(target), zoomed(3));
    InStream plain(good);
    ASSERT_TRUE(target.state()->load(target.plugin(), plain.stream()));
    EXPECT_EQ(saved(target), good);
}

}  // namespace
