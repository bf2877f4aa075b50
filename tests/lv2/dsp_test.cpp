// Both plug-ins of the built bundle, loaded and run by our lilv host:
//  - the cycle starts of the shared scenarios (the VST 2 DLL tests' own)
//    from the time:Position objects a host sends at changes only, and
//    those an LV2 host meets besides (positions inside a block, no URID
//    map, no time port, a host that starts sending late);
//  - the output equals the reference biquad on the coefficient outputs;
//  - the ports the bundle declares, and control values outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/sync_rate_table.h"
#include "plugins/lv2/ports.h"
#include "plugins/lv2/uris.h"
#include "tests/lv2/lilv_host.h"
#include "tests/support/cycle_scenarios.h"

namespace {

using vantrel::lv2::kVariants;
using vantrel::lv2::PluginVariant;
using vantrel::lv2::portFromParameter;
using vantrel::lv2::portSymbol;
using vantrel::lv2test::Instance;
using vantrel::lv2test::InstanceOptions;
using vantrel::lv2test::Position;
using vantrel::lv2test::positionAtPpq;
using vantrel::testsupport::Coefficients;
using vantrel::testsupport::CycleScenario;
using vantrel::testsupport::kDefaultCoefficients;
using vantrel::testsupport::sameBits;
using vantrel::testsupport::sameCoefficients;
using vantrel::testsupport::TimeRecord;

// An LV2 host sends a position at the start, at each jump and, here, every
// few blocks again where the plug-in must already be.
constexpr int kReannounceEveryBlocks = 9;

struct Lv2Case {
    CycleScenario s;
    InstanceOptions options;
    int firstPositionAt = 0;  // frame of the host's first position
};

void PrintTo(const Lv2Case& c, std::ostream* os) { *os << c.s.name; }

float& control(Instance& plugin, int32_t index) { return plugin.control(portSymbol(index)); }

Coefficients readCoefficients(Instance& plugin) {
    return {control(plugin, kA0), control(plugin, kA1), control(plugin, kA2), control(plugin, kB1),
            control(plugin, kB2)};
}

std::vector<Lv2Case> lv2Cases() {
    std::vector<Lv2Case> cases;
    for (const CycleScenario& s : vantrel::testsupport::cycleScenarios()) {
        // A VST 2 host that promises time information and gives none has no
        // LV2 counterpart: an LV2 host that sends no position is a host
        // without time information (the fallback cases below).
        if (s.sendsTimeInfo && s.record == TimeRecord::kNone) continue;
        cases.push_back({s, {}});
    }
    const CycleScenario host120 = vantrel::testsupport::cycleScenarios()[0];
    // 120 bpm, rate "1": from 1.5 as in the first scenario; the jump to 0.5
    // comes at frame 60300, inside a block of 1024: the cycle starts there
    // and 11025 samples on.
    CycleScenario inside = host120;
    inside.name = "PositionInsideABlock";
    inside.jumpAt = 60300;
    inside.blockSize = 1024;
    inside.cycleStarts = {0, 11025, 33075, 55125, 60300, 71325, 93375};
    cases.push_back({inside, {}});
    // Without the map or the time port the positions cannot be read: "auto"
    // runs at 120 bpm from the first sample, N = 22050, whatever the host's
    // 128 bpm.
    CycleScenario fallback = host120;
    fallback.hostBpm = 128.0;
    fallback.jumpAt = -1;
    fallback.blockSize = 256;
    fallback.frames = 50000;
    fallback.cycleStarts = {0, 22050, 44100};
    fallback.name = "NoUridMapRunsAt120";
    cases.push_back({fallback, {false, true}});
    fallback.name = "NoTimePortRunsAt120";
    cases.push_back({fallback, {true, false}});
    // A host that starts sending at frame 30000 (position 0.5 then): 120 bpm
    // until then, then aligned to its bar, 3.5 beats = 77175 samples on,
    // mod 22050 = 11025.
    CycleScenario late = host120;
    late.name = "FirstPositionLateSwitchesToTheHost";
    late.jumpAt = 30000;
    late.blockSize = 100;
    late.cycleStarts = {0, 22050, 30000, 41025, 63075, 85125};
    cases.push_back({late, {}, 30000});
    return cases;
}

class Lv2Process : public ::testing::TestWithParam<std::tuple<int, Lv2Case>> {};

TEST_P(Lv2Process, CoefficientsMoveAtPredictedCycleStartsAndOutputMatchesReference) {
    const PluginVariant& variant = kVariants[std::get<0>(GetParam())];
    const Lv2Case& c = std::get<1>(GetParam());
    const CycleScenario& s = c.s;
    Instance plugin(variant.uri, s.sampleRate, c.options);
    ASSERT_TRUE(plugin.ok());
    ASSERT_EQ(plugin.channels(), variant.channels);
    for (int32_t i : {kRate, kTempo, kSmoothing}) {
        const float value = i == kRate ? s.rate : i == kTempo ? s.tempo : s.smoothing;
        control(plugin, i) = portFromParameter(i, value);
    }
    ASSERT_TRUE(sameCoefficients(readCoefficients(plugin), kDefaultCoefficients));

    const int channels = variant.channels;
    std::vector<std::vector<float>> in, out;
    for (int ch = 0; ch < channels; ++ch) {
        in.push_back(vantrel::testsupport::makeInput(ch, s.frames));
        out.emplace_back(s.frames, 1.0e6f);
    }
    const bool sends = s.sendsTimeInfo && s.record != TimeRecord::kNone;
    const bool withTempo = s.record == TimeRecord::kFull;
    std::vector<Coefficients> readings;
    std::vector<int> blockEnds;
    for (int start = 0, block = 0; start < s.frames; start += s.blockSize, ++block) {
        const int frames = std::min(s.blockSize, s.frames - start);
        std::vector<Position> positions;
        auto at = [&](int frame) {
            positions.push_back(positionAtPpq(frame - start, vantrel::testsupport::blockPosition(s, frame).quarters,
                                              s.hostBpm, withTempo));
        };
        if (sends && start <= c.firstPositionAt && c.firstPositionAt < start + frames) at(c.firstPositionAt);
        if (sends && s.jumpAt != c.firstPositionAt && start <= s.jumpAt && s.jumpAt < start + frames) at(s.jumpAt);
        // Without a tempo the plug-in cannot carry the position on: the host's
        // later positions would be jumps.
        if (sends && withTempo && positions.empty() && start > c.firstPositionAt && block % kReannounceEveryBlocks == 0)
            at(start);
        if (!positions.empty()) plugin.sendPositions(positions);
        std::vector<float*> inputs, outputs;
        for (int ch = 0; ch < channels; ++ch) {
            inputs.push_back(in[ch].data() + start);
            outputs.push_back(out[ch].data() + start);
        }
        plugin.run(inputs.data(), outputs.data(), uint32_t(frames));
        readings.push_back(readCoefficients(plugin));
        blockEnds.push_back(start + frames - 1);
    }

    std::vector<Coefficients> frameCoefficients;
    vantrel::testsupport::checkCycleStarts(s, readings, blockEnds, frameCoefficients);
    if (HasFatalFailure()) return;
    vantrel::testsupport::expectOutputMatchesReference(in, out, frameCoefficients);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Lv2Process,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(lv2Cases())),
                         [](const ::testing::TestParamInfo<std::tuple<int, Lv2Case>>& info) {
                             return std::string(std::get<1>(info.param).s.name) +
                                    (kVariants[std::get<0>(info.param)].channels == 2 ? "_stereo" : "_mono");
                         });

// What lilv reads from the bundle is the engine's table: every control port
// by its symbol, its direction, range and default, and the rate's labels.
TEST(Lv2Ports, BundleDeclaresTheEnginesParameters) {
    auto& bundle = vantrel::lv2test::Bundle::get();
    for (const PluginVariant& v : kVariants) {
        const LilvPlugin* p = bundle.plugin(v.uri);
        ASSERT_NE(p, nullptr) << v.uri;
        EXPECT_EQ(lilv_plugin_get_num_ports(p), vantrel::lv2::numPorts(v.channels));
        LilvNode* output = bundle.uri(LV2_CORE__OutputPort);
        for (int32_t i = 0; i < kNumParams; ++i) {
            LilvNode* symbol = lilv_new_string(bundle.world(), portSymbol(i));
            const LilvPort* port = lilv_plugin_get_port_by_symbol(p, symbol);
            lilv_node_free(symbol);
            ASSERT_NE(port, nullptr) << portSymbol(i);
            EXPECT_EQ(lilv_port_get_index(p, port), uint32_t(i));
            EXPECT_EQ(lilv_port_is_a(p, port, output), vantrel::lv2::isControlOutput(uint32_t(i)));
            LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
            lilv_port_get_range(p, port, &def, &min, &max);
            EXPECT_FLOAT_EQ(lilv_node_as_float(def), portFromParameter(i, vantrel::kParameterDefaults[i]));
            EXPECT_FLOAT_EQ(lilv_node_as_float(min), portFromParameter(i, 0.0f));
            EXPECT_FLOAT_EQ(lilv_node_as_float(max), portFromParameter(i, 1.0f));
            for (LilvNode* n : {def, min, max}) lilv_node_free(n);
        }
        lilv_node_free(output);
        LilvNode* rateSymbol = lilv_new_string(bundle.world(), portSymbol(kRate));
        LilvScalePoints* points = lilv_port_get_scale_points(p, lilv_plugin_get_port_by_symbol(p, rateSymbol));
        lilv_node_free(rateSymbol);
        ASSERT_EQ(lilv_scale_points_size(points), unsigned(kNumSyncRates));
        LILV_FOREACH(scale_points, it, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, it);
            const int entry = lilv_node_as_int(lilv_scale_point_get_value(point));
            ASSERT_TRUE(entry >= 0 && entry < kNumSyncRates);
            EXPECT_STREQ(lilv_node_as_string(lilv_scale_point_get_label(point)), vantrel::kSyncRates[entry].label);
        }
        lilv_scale_points_free(points);
    }
}

// Hosts may write any float into a control port: the engine takes it as a
// VST 2 host's value of the same meaning, the output stays finite, and the
// coefficient outputs stay what the engine holds.
TEST(Lv2Ports, ControlValuesOutsideTheirRangesGiveFiniteOutput) {
    const float kInf = std::numeric_limits<float>::infinity();
    const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, -1e30f, 1e30f, -1.0f, 1e6f};
    for (const PluginVariant& v : kVariants) {
        for (int32_t index : {kRate, kTempo, kSmoothing}) {
            for (float value : hostile) {
                Instance plugin(v.uri, 44100.0);
                ASSERT_TRUE(plugin.ok());
                control(plugin, index) = value;
                std::vector<float> in(4096, 0.25f), out(4096 * v.channels, 0.0f);
                float* inputs[2] = {in.data(), in.data()};
                float* outputs[2] = {out.data(), out.data() + 4096};
                for (int b = 0; b < 8; ++b) plugin.run(inputs, outputs, 512);
                for (float y : out) ASSERT_TRUE(std::isfinite(y)) << portSymbol(index) << " = " << value;
                const Coefficients k = readCoefficients(plugin);
                for (float x : {k.a0, k.a1, k.a2, k.b1, k.b2}) ASSERT_TRUE(x >= 0.0f && x <= 1.0f) << value;
            }
        }
    }
}

// The rate port's entries: an integer picks its entry, fractions the nearest,
// values beyond either end the end entry; the coefficient outputs move at the
// entry's cycle length (120 bpm at 44100 Hz: 22050 / factor samples).
TEST(Lv2Ports, RatePortSelectsTheNearestEntry) {
    struct Case {
        float port;
        int entry;
    };
    const Case cases[] = {{7.0f, 7}, {7.4f, 7}, {7.6f, 8}, {-3.0f, 0}, {40.0f, kNumSyncRates - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(vantrel::lv2::rateEntryFromPort(c.port), c.entry) << c.port;
    }
    Instance plugin(kVariants[0].uri, 44100.0);
    ASSERT_TRUE(plugin.ok());
    control(plugin, kRate) = 8.2f;  // "2": a cycle every 11025 samples
    control(plugin, kSmoothing) = 0.0f;
    std::vector<float> in(11025, 0.1f), out(2 * 11025);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {out.data(), out.data() + 11025};
    plugin.run(inputs, outputs, 1);
    const Coefficients first = readCoefficients(plugin);
    plugin.run(inputs, outputs, 11024);
    EXPECT_TRUE(sameCoefficients(readCoefficients(plugin), first));
    plugin.run(inputs, outputs, 1);
    EXPECT_FALSE(sameCoefficients(readCoefficients(plugin), first));
}

}  // namespace
