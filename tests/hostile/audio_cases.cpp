// Session cases of bad audio calls and values: blocks, buffers, sample
// rates, tempo and parameter values.
#include <cstring>

#include "session_support.h"

namespace hostile {

void blocksWithoutFrames(PluginSession& s) {
    VstTimeInfo record = validRecord();
    ASSERT_NE(s.open(sendsTime(&record)), nullptr);
    const std::vector<float> before = s.parameters();
    for (VstInt32 frames : {0, -1, -4096, kMinInt}) {
        for (bool replacing : {true, false}) {
            const int requests = s.hostCalls(audioMasterGetTime);
            Block block(s.channels(), 64);
            AEffect* e = s.effect();
            if (replacing)
                e->processReplacing(e, block.inputs.data(), block.outputs.data(), frames);
            else
                e->process(e, block.inputs.data(), block.outputs.data(), frames);
            EXPECT_TRUE(block.outputsUntouched()) << frames;
            EXPECT_EQ(s.hostCalls(audioMasterGetTime), requests + 1) << "the block start still asks for the time";
        }
    }
    EXPECT_EQ(s.parameters(), before) << "no sample processed, no cycle started";
}

void missingBuffers(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    AEffect* e = s.effect();
    Block block(s.channels(), 64);
    e->processReplacing(e, nullptr, block.outputs.data(), 64);
    e->processReplacing(e, block.inputs.data(), nullptr, 64);
    e->process(e, nullptr, nullptr, 64);
    std::vector<float*> noChannel(s.channels(), nullptr);
    e->processReplacing(e, noChannel.data(), block.outputs.data(), 64);
    e->processReplacing(e, block.inputs.data(), noChannel.data(), 64);
    if (s.channels() == 2) {
        std::vector<float*> secondMissing = {block.out[0].data(), nullptr};
        e->processReplacing(e, block.inputs.data(), secondMissing.data(), 64);
    }
    EXPECT_TRUE(block.outputsUntouched());
    EXPECT_EQ(coefficients(s), std::vector<float>(5, 0.5f)) << "no sample processed";
    expectCleanOutput(run(s, 64), "the next block");
}

void inPlaceBuffers(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    freezeFilter(s, 0.3f, 0.2f, 0.1f, 0.4f, 0.2f);
    const Block separate = run(s, 512);

    for (bool replacing : {true, false}) {
        s.dispatch(effMainsChanged, 0, 0);  // clears the history for the same start
        Block inPlace(s.channels(), 512);
        for (int c = 0; c < s.channels(); ++c) {
            inPlace.in[c] = separate.in[c];
            inPlace.outputs[c] = inPlace.in[c].data();
            inPlace.inputs[c] = inPlace.in[c].data();
        }
        AEffect* e = s.effect();
        if (replacing)
            e->processReplacing(e, inPlace.inputs.data(), inPlace.outputs.data(), 512);
        else
            e->process(e, inPlace.inputs.data(), inPlace.outputs.data(), 512);
        for (int c = 0; c < s.channels(); ++c) {
            for (int i = 0; i < 512; ++i) {
                const float expected = replacing ? separate.out[c][i] : separate.in[c][i] + separate.out[c][i];
                EXPECT_NEAR(inPlace.in[c][i], expected, 1e-6f)
                    << (replacing ? "replacing" : "accumulating") << " channel " << c << " sample " << i;
            }
        }
    }

    if (s.channels() == 2) {
        // Crossed: each output is the other channel's input buffer.
        s.dispatch(effMainsChanged, 0, 0);
        std::vector<float> left = separate.in[0], right = separate.in[1];
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {right.data(), left.data()};
        s.effect()->processReplacing(s.effect(), inputs, outputs, 512);
        EXPECT_EQ(right, separate.out[0]);
        EXPECT_EQ(left, separate.out[1]);
    }
}

void unusableSampleRates(PluginSession& s) {
    for (float rate : {0.0f, kNaN, -kInf, -44100.0f, -kDenormal}) {
        ASSERT_NE(s.open(withoutTime()), nullptr);
        EXPECT_EQ(s.dispatch(effSetSampleRate, 0, 0, nullptr, rate), 0);
        jumpAtCycleStarts(s);
        EXPECT_EQ(samplesToSecondCycleStart(s, 30000), 22050) << "sample rate " << rate << " counts as 44100";
        s.close();
    }
}

void infiniteSampleRate(PluginSession& s) {
    ASSERT_NE(s.open(withoutTime()), nullptr);
    s.dispatch(effSetSampleRate, 0, 0, nullptr, kInf);
    jumpAtCycleStarts(s);
    EXPECT_EQ(samplesToSecondCycleStart(s, 30000), 0) << "one cycle of the longest count";
    expectCleanOutput(run(s, 4096), "infinite sample rate");
}

void tinySampleRate(PluginSession& s) {
    ASSERT_NE(s.open(withoutTime()), nullptr);
    s.dispatch(effSetSampleRate, 0, 0, nullptr, kDenormal);
    jumpAtCycleStarts(s);
    EXPECT_EQ(samplesToSecondCycleStart(s, 10), 1) << "cycles shorter than a sample: every sample starts one";
    expectCleanOutput(run(s, 4096), "tiny sample rate");
}

void tempoValuesWithoutACycle(PluginSession& s) {
    for (float tempo : {-1.0f, -39.0f / 441.0f, kNaN, kInf, -kInf, 1e30f}) {
        ASSERT_NE(s.open(withoutTime()), nullptr);
        s.setParameter(kTempo, tempo);
        jumpAtCycleStarts(s);
        EXPECT_EQ(samplesToSecondCycleStart(s, 10), 1) << "tempo value " << tempo;
        expectCleanOutput(run(s, 4096), "tempo value");
        expectCoefficientsInUnitRange(s, "tempo value");
        s.close();
    }
}

void nonFiniteParameters(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    struct Display {
        float rate;
        const char* text;
    };
    for (const Display& d : {Display{kNaN, "1/6"}, Display{-kInf, "1/6"}, Display{kInf, "infinity"},
                             Display{1e30f, "infinity"}, Display{-kDenormal, "1/6"}}) {
        s.setParameter(kRate, d.rate);
        EXPECT_EQ(s.text(effGetParamDisplay, kRate).text, d.text) << d.rate;
    }
    for (VstInt32 index = 0; index < kNumParams; ++index) {
        for (float value : {kNaN, kInf, -kInf, 1e30f, -1e30f, kDenormal}) {
            s.setParameter(index, value);
            const TextAnswer display = s.text(effGetParamDisplay, index);
            EXPECT_TRUE(display.terminated && display.text.size() < kVstMaxParamStrLen) << index << " " << value;
            if (std::isnan(value))
                EXPECT_TRUE(std::isnan(s.getParameter(index)));
            else
                EXPECT_EQ(s.getParameter(index), value) << "stored as set";
        }
    }
    s.close();

    // NaN coefficients: every result is NaN, and NaN results are written as 0.
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    freezeFilter(s, kNaN, kNaN, kNaN, kNaN, kNaN);
    const Block silenced = run(s, 256);
    for (const auto& channel : silenced.out) EXPECT_EQ(channel, std::vector<float>(256, 0.0f));
    // An infinite weight: an infinite result passes, the NaN that follows is 0.
    freezeFilter(s, kInf, 0.0f, 0.0f, 0.0f, 0.0f);
    s.dispatch(effMainsChanged, 0, 0);
    Block impulse(s.channels(), 4);
    for (auto& channel : impulse.in) channel[0] = 1.0f;
    s.effect()->processReplacing(s.effect(), impulse.inputs.data(), impulse.outputs.data(), 4);
    for (const auto& channel : impulse.out) EXPECT_EQ(channel, (std::vector<float>{kInf, 0.0f, 0.0f, 0.0f}));
}

}  // namespace hostile
