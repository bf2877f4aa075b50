#include "tools/render/RenderOptions.h"

#include <gtest/gtest.h>

using vantrel::render::parseRenderOptions;
using vantrel::render::RenderOptions;

namespace {

TEST(RenderOptions, ReadsEveryOption) {
    const auto r = parseRenderOptions({"--dll", "Z:\\fx.dll", "--sample-rate", "48000", "--channels=1", "--tempo",
                                       "128.5", "--param-tempo", "90", "--rate", "1/4", "--smoothing=12.5", "--block",
                                       "64", "--coefficients", "c.txt", "--no-progress", "--timing", "in.f32",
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
    EXPECT_EQ(r.options.inputPath, "in");
    EXPECT_EQ(r.options.outputPath, "out");
}

TEST(RenderOptions, DoubleDashEndsOptions) {
    const auto r = parseRenderOptions({"--dll", "fx.dll", "--", "--odd-input", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.inputPath, "--odd-input");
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
        {{"--dll", "fx.dll", "--tempo", "0", "a", "b"}, "--tempo"},
        {{"--dll", "fx.dll", "--tempo", "fast", "a", "b"}, "--tempo"},
        {{"--dll", "fx.dll", "--tempo", "120bpm", "a", "b"}, "--tempo"},
        {{"--dll", "fx.dll", "--tempo", "inf", "a", "b"}, "--tempo"},
        {{"--dll", "fx.dll", "--param-tempo", "-5", "a", "b"}, "--param-tempo"},
        {{"--dll", "fx.dll", "--smoothing", "-1", "a", "b"}, "--smoothing"},
        {{"--dll", "fx.dll", "--smoothing", "nan", "a", "b"}, "--smoothing"},
        {{"--dll", "fx.dll", "--block", "0", "a", "b"}, "--block"},
        {{"--dll", "fx.dll", "--block", "1.5", "a", "b"}, "--block"},
        {{"--dll", "fx.dll", "--block", "99999999999", "a", "b"}, "--block"},
        {{"--dll", "fx.dll", "--channels", "0", "a", "b"}, "--channels"},
        {{"--dll", "fx.dll", "--sample-rate", "0", "a", "b"}, "--sample-rate"},
        {{"--dll", "fx.dll", "--rate=", "a", "b"}, "--rate"},
        {{"--dll", "fx.dll", "--timing=yes", "a", "b"}, "takes no value"},
        {{"--dll", "fx.dll", "--seed", "4", "a", "b"}, "unknown option --seed"},
    };
    for (const BadCase& c : cases) {
        const auto r = parseRenderOptions(c.args);
        EXPECT_FALSE(r.ok) << c.errorPart;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error;
    }
}

}  // namespace
