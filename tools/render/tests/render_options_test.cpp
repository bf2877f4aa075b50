#include "tools/render/render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantrel::kTempoMaxBpm;
using vantrel::kTempoMinBpm;
using vantrel::render::parseRenderOptions;
using vantrel::render::RenderOptions;

namespace {

TEST(RenderOptions, ReadsEveryOption) {
    const auto r = parseRenderOptions({"--dll",
                                       "fx.dll",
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
                                       "--lfe",
                                       "--no-clobber",
                                       "--normalize",
                                       "in.wav",
                                       "out.wav"});
    ASSERT_TRUE(r.ok) << r.error;
    const RenderOptions& o = r.options;
    EXPECT_EQ(o.dllPath, "fx.dll");
    EXPECT_EQ(o.effect.hostTempoBpm, 128.5);
    EXPECT_TRUE(o.effect.useParameterTempo);
    EXPECT_EQ(o.effect.parameterTempoBpm, 90.0);
    EXPECT_EQ(o.effect.rateLabel, "1/4");
    EXPECT_TRUE(o.effect.setSmoothing);
    EXPECT_EQ(o.effect.smoothingPercent, 12.5);
    EXPECT_EQ(o.effect.blockSize, 64);
    EXPECT_EQ(o.coefficientsPath, "c.txt");
    EXPECT_EQ(o.progress, RenderOptions::Progress::Never);
    EXPECT_TRUE(o.timing);
    EXPECT_EQ(o.mixPercent, 40.0);
    EXPECT_TRUE(o.effect.setSeed);
    EXPECT_EQ(o.effect.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.downmix);
    EXPECT_TRUE(o.lfe);
    EXPECT_TRUE(o.noClobber);
    EXPECT_TRUE(o.normalize);
    EXPECT_EQ(o.files, (std::vector<std::string>{"in.wav", "out.wav"}));
}

TEST(RenderOptions, DefaultsFollowTheHostAndKeepTheEffectsSettings) {
    const auto r = parseRenderOptions({"in", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.dllPath.empty());
    EXPECT_FALSE(r.options.mono);
    EXPECT_EQ(r.options.effect.hostTempoBpm, 120.0);
    EXPECT_FALSE(r.options.effect.useParameterTempo);
    EXPECT_FALSE(r.options.effect.setSmoothing);
    EXPECT_TRUE(r.options.effect.rateLabel.empty());
    EXPECT_EQ(r.options.effect.blockSize, 512);
    EXPECT_EQ(r.options.progress, RenderOptions::Progress::Automatic);
    EXPECT_EQ(r.options.mixPercent, 100.0);
    EXPECT_FALSE(r.options.effect.setSeed);
    EXPECT_FALSE(r.options.downmix);
    EXPECT_FALSE(r.options.lfe);
}

TEST(RenderOptions, DoubleDashEndsOptions) {
    const auto r = parseRenderOptions({"--", "--odd-input", "-h"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.files, (std::vector<std::string>{"--odd-input", "-h"}));
}

TEST(RenderOptions, ShortHelpAndVersion) {
    EXPECT_TRUE(parseRenderOptions({"-h"}).options.help);
    EXPECT_TRUE(parseRenderOptions({"-v"}).options.version);
    EXPECT_TRUE(parseRenderOptions({"--version"}).options.version);
    EXPECT_TRUE(parseRenderOptions({"in.wav", "-h"}).options.help);
}

TEST(RenderOptions, BatchesTakeInputsIntoAFolder) {
    const auto r = parseRenderOptions({"--out-dir", "done", "a.wav", "b.wav", "c.wav"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.outDir, "done");
    EXPECT_EQ(r.options.files.size(), 3u);
}

TEST(RenderOptions, ListingRatesNeedsNothingElse) {
    const auto r = parseRenderOptions({"--list-rates"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.listRates);
    EXPECT_FALSE(parseRenderOptions({"--list-rates", "in", "out"}).ok);
}

TEST(RenderOptions, RatesAreCheckedAgainstTheTableBeforeAnyFile) {
    EXPECT_TRUE(parseRenderOptions({"--rate", "infinity", "a", "b"}).ok);
    EXPECT_TRUE(parseRenderOptions({"--rate", "Infinity", "a", "b"}).ok);
    const auto r = parseRenderOptions({"--rate", "1/7", "a", "b"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.find("--rate 1/7: not a rate; the rates are 1/6, 1/5, 1/4"), 0u) << r.error;
}

TEST(RenderOptions, AcceptsTheEndsOfEachRange) {
    const auto r = parseRenderOptions(
        {"--tempo", "39", "--param-tempo", "480", "--smoothing", "100", "--mix", "0", "--seed", "0", "a", "b"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.effect.hostTempoBpm, double(kTempoMinBpm));
    EXPECT_EQ(r.options.effect.parameterTempoBpm, double(kTempoMaxBpm));
    EXPECT_EQ(r.options.effect.smoothingPercent, 100.0);
    EXPECT_EQ(r.options.mixPercent, 0.0);
    EXPECT_TRUE(r.options.effect.setSeed);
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
        {{"in"}, "an input and an output"},
        {{"--mono", "--dll", "fx.dll", "a", "b"}, "--mono picks the default plug-in"},
        {{"--out-dir", "done"}, "--out-dir needs at least one input"},
        {{"--coefficients", "c.txt", "--out-dir", "done", "a", "b"}, "--coefficients takes one input"},
        {{"--rate", "7/8", "a", "b"}, "--rate 7/8: not a rate"},
        {{"a", "b", "c"}, "an input and an output"},
        {{"--dll"}, "needs a value"},
        // Each value error is one line naming the option, the value and the range.
        {{"--tempo", "0", "a", "b"}, "--tempo 0: expected a tempo from 39 to 480 bpm"},
        {{"--tempo", "-1", "a", "b"}, "--tempo -1: expected a tempo from 39 to 480 bpm"},
        {{"--tempo", "abc", "a", "b"}, "--tempo abc: expected a tempo"},
        {{"--tempo", "nan", "a", "b"}, "--tempo nan: expected"},
        {{"--tempo", "1e300", "a", "b"}, "--tempo 1e300: expected"},
        {{"--tempo", "480.01", "a", "b"}, "--tempo 480.01: expected"},
        {{"--tempo", "120bpm", "a", "b"}, "--tempo 120bpm"},
        {{"--tempo", "inf", "a", "b"}, "--tempo inf"},
        {{"--tempo=", "a", "b"}, "--tempo \"\": expected"},
        {{"--param-tempo", "10", "a", "b"}, "--param-tempo 10: expected a tempo from 39 to 480 bpm"},
        {{"--smoothing", "150", "a", "b"}, "--smoothing 150: expected a percentage of the cycle from 0 to 100 %"},
        {{"--smoothing", "-1", "a", "b"}, "--smoothing -1"},
        {{"--smoothing", "nan", "a", "b"}, "--smoothing nan"},
        {{"--mix", "101", "a", "b"}, "--mix 101: expected a percentage of effect from 0 to 100 %"},
        {{"--seed", "-1", "a", "b"}, "--seed -1: expected a whole number"},
        {{"--seed", "18446744073709551616", "a", "b"}, "--seed 18446744073709551616"},
        {{"--seed", "12x", "a", "b"}, "--seed 12x"},
        {{"--block", "0", "a", "b"}, "--block 0: expected a whole number of frames from 1 to 1048576"},
        {{"--block", "1.5", "a", "b"}, "--block 1.5"},
        {{"--block", "99999999999", "a", "b"}, "--block"},
        {{"--channels", "2", "a", "b"}, "--channels comes from the input file"},
        {{"--sample-rate", "48000", "a", "b"}, "--sample-rate comes from the input file"},
        {{"--rate=", "a", "b"}, "--rate"},
        {{"--timing=yes", "a", "b"}, "takes no value"},
        {{"--bogus", "a", "b"}, "unknown option --bogus"},
    };
    for (const BadCase& c : cases) {
        const auto r = parseRenderOptions(c.args);
        EXPECT_FALSE(r.ok) << c.errorPart;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error;
    }
}

}  // namespace
