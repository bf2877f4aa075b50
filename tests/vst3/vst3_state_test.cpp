// The saved state through the host's streams: the product's tagged,
// versioned bytes, a round trip through component and controller, streams
// that give or take a few bytes a call, the editor's zoom kept through a
// save and a load, and the bad streams, each refused with the state
// untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

constexpr std::size_t kStateSize = 4 + 4 + 4 * 8;

// A state of the version that carries the editor's zoom after the values.
std::vector<uint8_t> withZoom(std::vector<uint8_t> bytes, uint8_t zoom) {
    bytes[4] = 2;
    bytes.insert(bytes.end(), {zoom, 0, 0, 0});
    return bytes;
}

std::vector<uint8_t> saved(IComponent& c, std::size_t chunk = SIZE_MAX) {
    MemoryStream stream({}, chunk);
    EXPECT_EQ(c.getState(&stream), kResultOk);
    return stream.bytes;
}

class Vst3State : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(instance.ok()) << Module::shared().error(); }
    Instance instance{kKinds[0].classId};
};

TEST_F(Vst3State, TaggedVersionedValuesRoundTrip) {
    IEditController& c = *instance.controller;
    c.setParamNormalized(kRateId, 12.0 / 23.0);
    c.setParamNormalized(kTempoId, 0.25);
    c.setParamNormalized(kSmoothingId, 0.75);
    const std::vector<uint8_t> bytes = saved(*instance.component);
    ASSERT_EQ(bytes.size(), kStateSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "Vntr", 4), 0);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5] | bytes[6] | bytes[7], 0);
    float tempo;
    std::memcpy(&tempo, bytes.data() + 8 + 4, 4);  // little-endian on every target
    EXPECT_EQ(tempo, 0.25f);
    EXPECT_EQ(saved(*instance.component, 3), bytes) << "a stream that takes 3 bytes a call";

    Instance other(kKinds[0].classId);
    MemoryStream stream(bytes, 1);  // one byte a call
    ASSERT_EQ(other.component->setState(&stream), kResultOk);
    EXPECT_EQ(saved(*other.component), bytes);
    EXPECT_DOUBLE_EQ(other.controller->getParamNormalized(kRateId), 12.0 / 23.0);

    Instance third(kKinds[0].classId);
    MemoryStream forController(bytes);
    ASSERT_EQ(third.controller->setComponentState(&forController), kResultOk);
    EXPECT_NEAR(third.controller->getParamNormalized(kSmoothingId), 0.75, 1e-7);
}

// A zoom chosen in an earlier session comes back whole in the next save,
// through component and controller alike.
TEST_F(Vst3State, TheEditorsZoomIsKept) {
    instance.controller->setParamNormalized(kSmoothingId, 0.5);
    const std::vector<uint8_t> zoomed = withZoom(saved(*instance.component), 2);
    Instance other(kKinds[0].classId);
    MemoryStream stream(zoomed, 5);
    ASSERT_EQ(other.component->setState(&stream), kResultOk);
    EXPECT_EQ(saved(*other.component), zoomed);
    EXPECT_DOUBLE_EQ(other.controller->getParamNormalized(kSmoothingId), 0.5);
    Instance third(kKinds[0].classId);
    MemoryStream forController(withZoom(saved(*instance.component), 3));
    ASSERT_EQ(third.controller->setComponentState(&forController), kResultOk);
    EXPECT_EQ(saved(*third.component), withZoom(saved(*instance.component), 3));
}

TEST_F(Vst3State, BadStreamsAreRefusedWithTheStateUntouched) {
    instance.controller->setParamNormalized(kSmoothingId, 0.5);
    const std::vector<uint8_t> good = saved(*instance.component);
    ASSERT_EQ(good.size(), kStateSize);
    auto with = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<uint8_t> nanValue = good;
    const float nan = std::nanf("");
    std::memcpy(nanValue.data() + kStateSize - 4, &nan, 4);
    std::vector<uint8_t> versionOneZoomed = withZoom(good, 2);
    versionOneZoomed[4] = 1;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::size_t failAt;
    };
    const Case cases[] = {
        {"empty", {}, SIZE_MAX},
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1), SIZE_MAX},
        {"long", longer, SIZE_MAX},
        {"foreign tag", with(0, 'X'), SIZE_MAX},
        {"later version", with(4, 2), SIZE_MAX},
        {"zoom of 0 written", withZoom(good, 0), SIZE_MAX},
        {"zoom too large", withZoom(good, 17), SIZE_MAX},
        {"zoom in a version 1 state", versionOneZoomed, SIZE_MAX},
        {"NaN value", nanValue, SIZE_MAX},
        {"text", std::vector<uint8_t>(kStateSize, 'a'), SIZE_MAX},
        {"read fails midway", good, 10},
    };
    for (const Case& t : cases) {
        Instance target(kKinds[0].classId);
        target.controller->setParamNormalized(kSmoothingId, 0.125);
        const std::vector<uint8_t> before = saved(*target.component);
        MemoryStream stream(t.bytes, SIZE_MAX, t.failAt);
        EXPECT_NE(target.component->setState(&stream), kResultOk) << t.name;
        MemoryStream again(t.bytes, SIZE_MAX, t.failAt);
        EXPECT_NE(target.controller->setComponentState(&again), kResultOk) << t.name;
        EXPECT_EQ(saved(*target.component), before) << t.name << ": the state is untouched";
    }
    EXPECT_NE(instance.component->setState(nullptr), kResultOk);
    EXPECT_NE(instance.component->getState(nullptr), kResultOk);
}

TEST_F(Vst3State, AWriteThatFailsIsReported) {
    MemoryStream stream({}, 4, 20);
    EXPECT_NE(instance.component->getState(&stream), kResultOk);
}

}  // namespace
