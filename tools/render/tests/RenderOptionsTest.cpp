#include "tools/render/RenderOptions.h"

#include <gtest/gtest.h>

using vantrel::kTempoMaxBpm;
using vantrel::kTempoMinBpm;
using vantrel::render::parseRenderOptions;
using vantrel::render::RenderOptions;

namespace {

TEST(RenderOptions, ReadsEveryOption) {
    const auto r = parseRenderOptions({"--dll",
                                       "Z:\\fx.dll",
                                       "--sample-rate",
                                       "48000",
                                       "--channels=1",
                                       "--tempo",
                                       "128.5",
                                       "--param-tempo",
                                       "90",
                                       "--rate",
                                       "1/4",
                                       "--smoothing=12.5",
                                       "--block",
                                       "64",
                                       "--coefficients",
                                       "c.txt",
                                       "--no-progress",
                                       "--timing",
                                       "--mix",
                                       "40",
                                       "--seed",
                                       "18446744073709551615",
                                       "--downmix",
                                       "--dll-name",
                                       "fx.dll",
                                       "--input-name",
                                       "-a.wav",
                                       "in.f32",
                                       "out.f32"});
    ASSERT_TRUE(r.ok) << r.error;
    const RenderOptions& o = r.options;
    EXPECT_EQ(o.dllPath, "Z:\\fx.dll");
    EXPECT_EQ(o.sampleRate, 48000.0);
    EXPECT_EQ(o.inputChannels, 1);
    EXPECT_EQ(o.hostTempoBpm, 128.5);
    EXPECT_TRUE(o.useParameterTempo);
    EXPECT_EQ(o.parameterTempoBpm, 90.0);
    EXPECT_EQ(o.rateLabel, "1/4");
    EXPECT_TRUE(o.setSmoothing);
    EXPECT_EQ(o.smoothingPercent, 12.5);
    EXPECT_EQ(o.blockSize, 64);
    EXPECT_EQ(o.coefficientsPath, "c.txt");
    EXPECT_EQ(o.progress, RenderOptions::Progress::Never);
    EXPECT_TRUE(o.timing);
    EXPECT_EQ(o.mixPercent, 40.0);
    EXPECT_TRUE(o.setSeed);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.downmix);
    EXPECT_EQ(o.dllName, "fx.dll");
    EXPECT_EQ(o.inputName, "-a.wav");
    EXPECT_EQ(o.inputPath, "in.f32");
    EXPECT_EQ(o.outputPath, "out.f32");
}

TEST(RenderOptions, DefaultsFollowTheHostAndKeepTheEffectsSettings) {
    const auto r = parseRenderOptions({"in", "--dll", "fx.dll", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.hostTempoBpm, 120.0);
    EXPECT_FALSE(r.options.useParameterTempo);
    EXPECT_FALSE(r.options.setSmoothing);
    EXPECT_TRUE(r.options.rateLabel.empty());
    EXPECT_EQ(r.options.blockSize, 512);
    EXPECT_EQ(r.options.sampleRate, 44100.0);
    EXPECT_EQ(r.options.inputChannels, 2);
    EXPECT_EQ(r.options.progress, RenderOptions::Progress::Automatic);
    EXPECT_EQ(r.options.mixPercent, 100.0);
    EXPECT_FALSE(r.options.setSeed);
    EXPECT_FALSE(r.options.downmix);
    EXPECT_EQ(r.options.inputPath, "in");
    EXPECT_EQ(r.options.outputPath, "out");
}

TEST(RenderOptions, DoubleDashEndsOptions) {
    const auto r = parseRenderOptions({"--dll", "fx.dll", "--", "--odd-input", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.inputPath, "--odd-input");
}

TEST(RenderOptions, ListingRatesNeedsOnlyThePlugin) {
    const auto r = parseRenderOptions({"--dll", "fx.dll", "--list-rates"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.listRates);
    EXPECT_FALSE(parseRenderOptions({"--dll", "fx.dll", "--list-rates", "in", "out"}).ok);
}

TEST(RenderOptions, AcceptsTheEndsOfEachRange) {
    const auto r = parseRenderOptions({"--dll", "fx.dll", "--tempo", "39", "--param-tempo", "480", "--smoothing", "100",
                                       "--mix", "0", "--seed", "0", "a", "b"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.hostTempoBpm, double(kTempoMinBpm));
    EXPECT_EQ(r.options.parameterTempoBpm, double(kTempoMaxBpm));
    EXPECT_EQ(r.options.smoothingPercent, 100.0);
    EXPECT_EQ(r.options.mixPercent, 0.0);
    EXPECT_TRUE(r.options.setSeed);
}

TEST(RenderOptions, HelpNeedsNothingElse) {
    const auto r = parseRenderOptions({"--help"});
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.options.help);
}

struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};

TEST(RenderOptions, RejectsBadCommandLines) {
    const BadCase cases[] = {
        {{"in", "out"}, "--dll is required"},
        {{"--dll", "fx.dll", "in"}, "an input and an output"},
        {{"--dll", "fx.dll", "a", "b", "c"}, "an input and an output"},
        {{"--dll"}, "needs a value"},
        // Each value error is one line naming the option, the value and the range.
        {{"--dll", "fx.dll", "--tempo", "0", "a", "b"}, "--tempo 0: expected a tempo from 39 to 480 bpm"},
        {{"--dll", "fx.dll", "--tempo", "-1", "a", "b"}, "--tempo -1: expected a tempo from 39 to 480 bpm"},
        {{"--dll", "fx.dll", "--tempo", "abc", "a", "b"}, "--tempo abc: expected a tempo"},
        {{"--dll", "fx.dll", "--tempo", "nan", "a", "b"}, "--tempo nan: expected"},
        {{"--dll", "fx.dll", "--tempo", "1e300", "a", "b"}, "--tempo 1e300: expected"},
        {{"--dll", "fx.dll", "--tempo", "480.01", "a", "b"}, "--tempo 480.01: expected"},
        {{"--dll", "fx.dll", "--tempo", "120bpm", "a", "b"}, "--tempo 120bpm"},
        {{"--dll", "fx.dll", "--tempo", "inf", "a", "b"}, "--tempo inf"},
        {{"--dll", "fx.dll", "--tempo=", "a", "b"}, "--tempo \"\": expected"},
        {{"--dll", "fx.dll", "--param-tempo", "10", "a", "b"}, "--param-tempo 10: expected a tempo from 39 to 480 bpm"},
        {{"--dll", "fx.dll", "--smoothing", "150", "a", "b"},
         "--smoothing 150: expected a percentage of the cycle from 0 to 100 %"},
        {{"--dll", "fx.dll", "--smoothing", "-1", "a", "b"}, "--smoothing -1"},
        {{"--dll", "fx.dll", "--smoothing", "nan", "a", "b"}, "--smoothing nan"},
        {{"--dll", "fx.dll", "--mix", "101", "a", "b"}, "--mix 101: expected a percentage of effect from 0 to 100 %"},
        {{"--dll", "fx.dll", "--seed", "-1", "a", "b"}, "--seed -1: expected a whole number"},
        {{"--dll", "fx.dll", "--seed", "18446744073709551616", "a", "b"}, "--seed 18446744073709551616"},
        {{"--dll", "fx.dll", "--seed", "12x", "a", "b"}, "--seed 12x"},
        {{"--dll", "fx.dll", "--block", "0", "a", "b"},
         "--block 0: expected a whole number of frames from 1 to 1048576"},
        {{"--dll", "fx.dll", "--block", "1.5", "a", "b"}, "--block 1.5"},
        {{"--dll", "fx.dll", "--block", "99999999999", "a", "b"}, "--block"},
        {{"--dll", "fx.dll", "--channels", "0", "a", "b"},
         "--channels 0: expected a whole number of channels from 1 to 64"},
        {{"--dll", "fx.dll", "--sample-rate", "0", "a", "b"}, "--sample-rate 0: expected a sample rate"},
        {{"--dll", "fx.dll", "--rate=", "a", "b"}, "--rate"},
        {{"--dll", "fx.dll", "--timing=yes", "a", "b"}, "takes no value"},
        {{"--dll", "fx.dll", "--bogus", "a", "b"}, "unknown option --bogus"},
    };
    for (const BadCase& c : cases) {
        const auto r = parseRenderOptions(c.args);
        EXPECT_FALSE(r.ok) << c.errorPart;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error;
    }
}

}  // namespace
