// Every bad input of the tests, with its answer. Dispatcher calls that must
// answer a fixed value and leave everything alone are rows of
// dispatchCases(); inputs that need a whole session are sessionCases().
#include "hostile_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/parameters.h"
#include "plugins/vst2/vendor_calls.h"
#include "tests/support/host_values.h"

namespace hostile {

namespace {

constexpr VstInt32 kMinInt = std::numeric_limits<VstInt32>::min();
constexpr VstInt32 kMaxInt = std::numeric_limits<VstInt32>::max();
constexpr VstIntPtr kMinIntPtr = std::numeric_limits<VstIntPtr>::min();
constexpr VstIntPtr kMaxIntPtr = std::numeric_limits<VstIntPtr>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();

// ---- Helpers of the session cases.

std::vector<float> coefficients(PluginSession& s) {
    std::vector<float> values;
    for (VstInt32 index = kA0; index < kNumParams; ++index) values.push_back(s.getParameter(index));
    return values;
}

// Runs frames of a sine through one audio entry; returns the block.
Block run(PluginSession& s, int frames, bool replacing = true) {
    Block block(s.channels(), frames);
    for (int c = 0; c < s.channels(); ++c)
        for (int i = 0; i < frames; ++i) block.in[c][i] = 0.5f * float(std::sin(0.01 * i + c));
    AEffect* e = s.effect();
    if (replacing)
        e->processReplacing(e, block.inputs.data(), block.outputs.data(), frames);
    else
        e->process(e, block.inputs.data(), block.outputs.data(), frames);
    return block;
}

// Every output sample of a replacing block is a number (not NaN) and never a denormal.
void expectCleanOutput(const Block& block, const std::string& what) {
    int bad = 0;
    for (const auto& channel : block.out)
        for (float y : channel) bad += std::isnan(y) || std::fpclassify(y) == FP_SUBNORMAL;
    EXPECT_EQ(bad, 0) << what << ": NaN or denormal output samples";
}

void expectCoefficientsInUnitRange(PluginSession& s, const std::string& what) {
    for (float c : coefficients(s)) EXPECT_TRUE(c >= 0.0f && c <= 1.0f) << what << ": coefficient " << c;
}

// Coefficients jump to new targets at each cycle start and rest otherwise.
void jumpAtCycleStarts(PluginSession& s) { s.setParameter(kSmoothing, 0.0f); }

// Samples from the first cycle start (the first sample) to the next one, as
// the coefficients show it; 0 when none came within limit samples.
int samplesToSecondCycleStart(PluginSession& s, int limit) {
    run(s, 1);
    const std::vector<float> first = coefficients(s);
    for (int n = 1; n <= limit; ++n) {
        run(s, 1);
        if (coefficients(s) != first) return n;
    }
    return 0;
}

// A plug-in whose filter stays put: no glide ever runs (negative smoothing),
// so the coefficients keep what the host sets.
void freezeFilter(PluginSession& s, float a0, float a1, float a2, float b1, float b2) {
    s.setParameter(kSmoothing, -1.0f);
    const float values[] = {a0, a1, a2, b1, b2};
    for (int k = 0; k < 5; ++k) s.setParameter(kA0 + k, values[k]);
}

HostAnswers sendsTime(VstTimeInfo* record) {
    HostAnswers answers;
    answers.timeInfo = record;
    return answers;
}

HostAnswers withoutTime() {
    HostAnswers answers;
    answers.canDo = 0;
    return answers;
}

VstTimeInfo validRecord() {
    VstTimeInfo record = vantrel::testsupport::playingTimeInfo(44100.0, 120.0);
    record.ppqPos = 1.5;
    return record;
}

// ---- The session cases.

void versionZero(PluginSession& s) {
    HostAnswers answers;
    answers.version = 0;
    EXPECT_EQ(s.open(answers), nullptr);
    EXPECT_EQ(s.hostCalls(), 1) << "nothing but the version request";
}

void versionOfAnySizeOrSign(PluginSession& s) {
    for (VstIntPtr version : {VstIntPtr(-1), VstIntPtr(1), kMinIntPtr, kMaxIntPtr}) {
        HostAnswers answers;
        answers.version = version;
        ASSERT_NE(s.open(answers), nullptr) << version;
        EXPECT_EQ(s.effect()->magic, kEffectMagic);
        s.close();
    }
}

void nonsenseCapabilityAnswersCountAsYes(PluginSession& s) {
    VstTimeInfo record = validRecord();
    for (VstIntPtr canDo : {VstIntPtr(12345), VstIntPtr(-1), kMinIntPtr}) {
        HostAnswers answers = sendsTime(&record);
        answers.canDo = canDo;
        ASSERT_NE(s.open(answers), nullptr);
        EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "auto") << canDo;
        const int before = s.hostCalls(audioMasterGetTime);
        run(s, 16);
        EXPECT_EQ(s.hostCalls(audioMasterGetTime), before + 1) << canDo;
        s.close();
    }
}

void capabilityAnswerZeroMeansNoTime(PluginSession& s) {
    ASSERT_NE(s.open(withoutTime()), nullptr);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "120.000");
    run(s, 16);
    s.setParameter(kTempo, 0.0f);
    run(s, 16);
    EXPECT_EQ(s.hostCalls(audioMasterGetTime), 0);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "39.000");
}

void tempoAnswersThatAreNotPositive(PluginSession& s) {
    const float tempo120 = vantrel::testsupport::tempoValue(120.0);
    for (VstIntPtr tempo : {VstIntPtr(0), VstIntPtr(-1), VstIntPtr(-1200000), VstIntPtr(kMinInt)}) {
        HostAnswers answers;
        answers.tempoAt = tempo;
        ASSERT_NE(s.open(answers), nullptr);
        EXPECT_EQ(s.getParameter(kTempo), tempo120) << tempo;
        EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "120.000") << tempo;
        s.close();
    }
    HostAnswers huge;
    huge.tempoAt = kMaxInt;
    ASSERT_NE(s.open(huge), nullptr);
    EXPECT_EQ(s.getParameter(kTempo), 0.0f) << "a positive tempo, however large, is the host's";
}

void noTimeRecordRunsAt39Bpm(PluginSession& s) {
    ASSERT_NE(s.open(sendsTime(nullptr)), nullptr);
    jumpAtCycleStarts(s);
    // 44100 / (39 / 60) samples per cycle at the rate "1".
    EXPECT_EQ(samplesToSecondCycleStart(s, 70000), 67846);
    EXPECT_EQ(s.text(effGetParamDisplay, kTempo).text, "auto");
}

// Fills a record with bytes from a fixed pseudo-random sequence.
VstTimeInfo noiseRecord(uint32_t seed) {
    VstTimeInfo record;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<unsigned char>(seed >> 24);
    }
    return record;
}

void garbageTimeRecords(PluginSession& s) {
    std::vector<std::pair<std::string, VstTimeInfo>> records;
    VstTimeInfo ones;
    std::memset(&ones, 0xFF, sizeof ones);  // every flag, NaN everywhere
    records.push_back({"all bits set", ones});
    VstTimeInfo zeros{};
    zeros.flags = -1;
    records.push_back({"zeros, every flag", zeros});
    for (uint32_t seed : {1u, 2u, 3u, 4u}) records.push_back({"noise " + std::to_string(seed), noiseRecord(seed)});
    const double d = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Field {
        const char* name;
        double VstTimeInfo::*field;
    };
    const Field fields[] = {{"tempo", &VstTimeInfo::tempo},
                            {"ppqPos", &VstTimeInfo::ppqPos},
                            {"barStartPos", &VstTimeInfo::barStartPos},
                            {"sampleRate", &VstTimeInfo::sampleRate}};
    for (const Field& f : fields) {
        for (double v : {nan, d, -d, 0.0, -1.0, 1e300, -1e300, 1e-300}) {
            VstTimeInfo record = validRecord();
            record.flags |= kVstTransportChanged;
            record.*(f.field) = v;
            records.push_back({std::string(f.name) + " " + std::to_string(v), record});
        }
    }
    for (VstInt32 numerator : {0, -1, kMinInt, kMaxInt, 1}) {
        VstTimeInfo record = validRecord();
        record.flags |= kVstTransportChanged;
        record.timeSigNumerator = numerator;
        records.push_back({"numerator " + std::to_string(numerator), record});
    }
    {
        VstTimeInfo record = validRecord();
        record.flags |= kVstTransportChanged;
        record.tempo = 1e-300;  // an enormous distance to the next bar
        records.push_back({"tempo of a tiny fraction of a beat", record});
    }

    for (auto& [name, record] : records) {
        ASSERT_NE(s.open(sendsTime(&record)), nullptr) << name;
        s.dispatch(effMainsChanged, 0, 1);
        for (int frames : {1, 7, 64, 1000}) expectCleanOutput(run(s, frames), name);
        expectCoefficientsInUnitRange(s, name);
        EXPECT_EQ(s.hostCalls(audioMasterAutomate), 0) << name;
        s.close();
    }
}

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
                EXPECT_NEAR(inPlace.in[c][i], expected, 1e-6f) << (replacing ? "replacing" : "accumulating")
                                                                << " channel " << c << " sample " << i;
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
    for (const auto& channel : silenced.out)
        EXPECT_EQ(channel, std::vector<float>(256, 0.0f));
    // An infinite weight: an infinite result passes, the NaN that follows is 0.
    freezeFilter(s, kInf, 0.0f, 0.0f, 0.0f, 0.0f);
    s.dispatch(effMainsChanged, 0, 0);
    Block impulse(s.channels(), 4);
    for (auto& channel : impulse.in) channel[0] = 1.0f;
    s.effect()->processReplacing(s.effect(), impulse.inputs.data(), impulse.outputs.data(), 4);
    for (const auto& channel : impulse.out) EXPECT_EQ(channel, (std::vector<float>{kInf, 0.0f, 0.0f, 0.0f}));
}

void capabilityNearMisses(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    std::vector<std::string> texts = {"", " ", "2in2out\n", "RECEIVEVSTTIMEINFO", "receiveVstTimeInf",
                                      "\xff\xfe", std::string(kTextBytes - 1, 'x'), "1in1out 1in1out"};
    for (const std::string& text : texts) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        EXPECT_EQ(s.dispatch(effCanDo, 0, 0, buffer.data()), -1) << '"' << text << '"';
    }
    std::vector<char> embedded = {'m', 'i', 'x', '\0', 'D', 'r', 'y', 'W', 'e', 't', '\0'};
    EXPECT_EQ(s.dispatch(effCanDo, 0, 0, embedded.data()), -1) << "text ends at the first NUL";
}

void longProgramName(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    std::string name(300, 'n');
    name[0] = 'A';
    s.dispatch(effSetProgramName, 0, 0, name.data());
    EXPECT_EQ(s.text(effGetProgramName).text, "A" + std::string(30, 'n')) << "its first 31 characters";
    char empty[1] = {'\0'};
    s.dispatch(effSetProgramName, 0, 0, empty);
    EXPECT_EQ(s.text(effGetProgramName).text, "");
}

void programNumberStaysZero(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    for (VstIntPtr program : {VstIntPtr(1), VstIntPtr(-1), VstIntPtr(kMaxInt), kMinIntPtr, kMaxIntPtr}) {
        s.dispatch(effSetProgram, 0, program);
        EXPECT_EQ(s.dispatch(effGetProgram), 0) << program;
    }
}

void secondPin(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    for (VstInt32 opcode : {effGetInputProperties, effGetOutputProperties}) {
        VstPinProperties pin;
        std::memset(&pin, kSentinel, sizeof pin);
        const VstIntPtr answer = s.dispatch(opcode, 1, 0, &pin);
        if (s.kind() == "stereo") {
            EXPECT_EQ(answer, 1);
        } else {
            EXPECT_EQ(answer, 0);
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&pin);
            for (std::size_t i = 0; i < sizeof pin; ++i) ASSERT_EQ(bytes[i], kSentinel) << "byte " << i;
        }
    }
}

void editorCallsWithoutAWindow(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    EXPECT_EQ(s.dispatch(effEditIdle), 0);
    EXPECT_EQ(s.dispatch(effEditClose), 0);
    EXPECT_EQ(s.dispatch(effEditClose), 0);
    ERect* rect = nullptr;
    EXPECT_EQ(s.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 483);
    EXPECT_EQ(rect->bottom - rect->top, 354);
    s.setParameter(kRate, 0.7f);  // reaches the closed editor
    EXPECT_EQ(s.dispatch(effEditIdle), 0);
}

void editorBeforeAnySampleRate(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    expectCleanOutput(run(s, 512), "before any sample rate");
    s.dispatch(effEditIdle);
    s.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    s.dispatch(effMainsChanged, 0, 1);
    expectCleanOutput(run(s, 512), "after the sample rate");
    s.setParameter(kTempo, 0.5f);
    s.dispatch(effEditIdle);
    // Open again while open, then close with the window up.
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    s.close();
}

void editorWithoutAParentWindow(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    s.dispatch(effEditOpen, 0, 0, nullptr);  // answer left open: no crash, and the next open works
    s.dispatch(effEditIdle);
    s.dispatch(effEditClose);
    EXPECT_EQ(s.dispatch(effEditOpen, 0, 0, s.parentWindow()), 1);
    s.dispatch(effEditIdle);
    s.dispatch(effEditClose);
}

void oddLifecycleOrders(PluginSession& s) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    s.dispatch(effMainsChanged, 0, 0);  // suspend before any resume
    s.dispatch(effMainsChanged, 0, 0);
    expectCleanOutput(run(s, 100), "suspended");
    for (VstIntPtr on : {VstIntPtr(1), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr}) {
        s.dispatch(effMainsChanged, 0, on);
        expectCleanOutput(run(s, 100), "resumed");
    }
    s.dispatch(effOpen);
    s.dispatch(effOpen);
    expectCleanOutput(run(s, 100), "after repeated effOpen");
    for (VstIntPtr size : {VstIntPtr(0), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr}) {
        EXPECT_EQ(s.dispatch(effSetBlockSize, 0, size), 0);
        expectCleanOutput(run(s, 100), "odd block size");
    }
}

}  // namespace

const std::vector<DispatchCase>& dispatchCases() {
    static const std::vector<DispatchCase> rows = [] {
        std::vector<DispatchCase> r;
        // Null text pointers and records: answer 0 (canDo: -1), nothing written.
        struct Null {
            const char* name;
            VstInt32 opcode;
            VstIntPtr answer;
        };
        for (const Null& n : {Null{"effSetProgramName", effSetProgramName, 0},
                              Null{"effGetProgramName", effGetProgramName, 0},
                              Null{"effGetParamLabel", effGetParamLabel, 0},
                              Null{"effGetParamDisplay", effGetParamDisplay, 0},
                              Null{"effGetParamName", effGetParamName, 0},
                              Null{"effGetEffectName", effGetEffectName, 0},
                              Null{"effGetErrorText", effGetErrorText, 0},
                              Null{"effGetVendorString", effGetVendorString, 0},
                              Null{"effGetProductString", effGetProductString, 0},
                              Null{"effCanDo", effCanDo, -1},
                              Null{"effGetInputProperties", effGetInputProperties, 0},
                              Null{"effGetOutputProperties", effGetOutputProperties, 0},
                              Null{"effEditGetRect", effEditGetRect, 0},
                              Null{"effGetChunk", effGetChunk, 0},
                              Null{"effSetChunk", effSetChunk, 0},
                              Null{"effProcessEvents", effProcessEvents, 0}})
            r.push_back({std::string("null pointer to ") + n.name, n.opcode, 0, 0, Pointer::kNull, 0.0f, n.answer});
        r.push_back({"null pointer to the seed call", effVendorSpecific, kVendorSeedTag, 0, Pointer::kNull, 0.0f, 0});

        // Opcodes the plug-in does not know: answer 0, nothing written.
        std::vector<VstInt32> unknown = {9, 16, 17, 18, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32,
                                         36, 37, 38, 39, 40, 41, 42, 43, 44, 50, 52, 53, 54, 55, 56, 57};
        for (VstInt32 op = 59; op <= 81; ++op) unknown.push_back(op);
        for (VstInt32 op : {-1, 1000, kMinInt, kMaxInt}) unknown.push_back(op);
        for (VstInt32 op : unknown) {
            r.push_back({"unknown opcode " + std::to_string(op), op, 3, 77, Pointer::kText, 0.5f, 0});
            r.push_back({"unknown opcode " + std::to_string(op) + " with odd arguments", op, kMinInt, kMinIntPtr,
                         Pointer::kText, kNaN, 0});
        }

        // Parameter indices out of range: answer 0, the buffer left untouched.
        for (VstInt32 op : {effGetParamLabel, effGetParamDisplay, effGetParamName}) {
            for (VstInt32 index : {-1, 8, 9, 1000, kMaxInt, kMinInt})
                r.push_back({"parameter text " + std::to_string(op) + " of index " + std::to_string(index), op,
                             index, 0, Pointer::kText, 0.0f, 0});
        }
        for (VstInt32 index : {-1, 8, kMaxInt, kMinInt})
            r.push_back({"effCanBeAutomated of index " + std::to_string(index), effCanBeAutomated, index, 0,
                         Pointer::kNull, 0.0f, 0});

        // Pin indices out of range (in both builds): answer 0, record untouched.
        for (VstInt32 op : {effGetInputProperties, effGetOutputProperties}) {
            for (VstInt32 index : {-1, 2, 3, kMaxInt, kMinInt})
                r.push_back({"pin query " + std::to_string(op) + " of index " + std::to_string(index), op, index, 0,
                             Pointer::kPin, 0.0f, 0});
        }

        // Settings of any value: answer 0, nothing else visible changes.
        for (float rate : {0.0f, -44100.0f, kNaN, kInf, -kInf, kDenormal, 1e30f})
            r.push_back({"effSetSampleRate " + std::to_string(rate), effSetSampleRate, 0, 0, Pointer::kNull, rate, 0});
        for (VstIntPtr size : {VstIntPtr(0), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr})
            r.push_back({"effSetBlockSize " + std::to_string(size), effSetBlockSize, 0, size, Pointer::kNull, 0.0f, 0});
        for (VstIntPtr program : {VstIntPtr(1), VstIntPtr(-1), kMaxIntPtr, kMinIntPtr})
            r.push_back({"effSetProgram " + std::to_string(program), effSetProgram, 0, program, Pointer::kNull, 0.0f, 0});
        r.push_back({"effEditIdle without a window", effEditIdle, 0, 0, Pointer::kNull, 0.0f, 0});
        r.push_back({"effEditClose without a window", effEditClose, 0, 0, Pointer::kNull, 0.0f, 0});
        return r;
    }();
    return rows;
}

const std::vector<SessionCase>& sessionCases() {
    static const std::vector<SessionCase> cases = {
        {"host answers 0 to the version request", versionZero},
        {"host version of any size or sign", versionOfAnySizeOrSign},
        {"capability answers that make no sense count as yes", nonsenseCapabilityAnswersCountAsYes},
        {"capability answer 0 means no time information", capabilityAnswerZeroMeansNoTime},
        {"tempo answers that are not positive start at 120 bpm", tempoAnswersThatAreNotPositive},
        {"no time record while following the host runs at 39 bpm", noTimeRecordRunsAt39Bpm},
        {"garbage time records", garbageTimeRecords},
        {"blocks of 0 or fewer frames", blocksWithoutFrames},
        {"missing buffers", missingBuffers},
        {"identical and crossed input and output buffers", inPlaceBuffers},
        {"unusable sample rates count as 44100", unusableSampleRates},
        {"infinite sample rate", infiniteSampleRate},
        {"denormal sample rate", tinySampleRate},
        {"tempo values that leave no cycle", tempoValuesWithoutACycle},
        {"parameters set to NaN, infinities, huge values and denormals", nonFiniteParameters},
        {"capability texts near the known ones", capabilityNearMisses},
        {"program name longer than its buffer", longProgramName},
        {"program numbers other than 0", programNumberStaysZero},
        {"second pin", secondPin},
        {"editor calls without a window", editorCallsWithoutAWindow},
        {"editor opened before any sample rate", editorBeforeAnySampleRate},
        {"editor opened without a parent window", editorWithoutAParentWindow},
        {"odd lifecycle orders", oddLifecycleOrders},
    };
    return cases;
}

void runDispatchCase(PluginSession& s, const DispatchCase& row) {
    ASSERT_NE(s.open(HostAnswers()), nullptr);
    s.setParameter(kRate, 0.25f);
    const std::vector<float> parameters = s.parameters();
    const std::string programName = s.text(effGetProgramName).text;

    std::vector<unsigned char> text(kTextBytes, kSentinel);
    text.back() = 0;
    VstPinProperties pin;
    std::memset(&pin, kSentinel, sizeof pin);
    void* ptr = nullptr;
    switch (row.pointer) {
        case Pointer::kNull: break;
        case Pointer::kText: ptr = text.data(); break;
        case Pointer::kPin: ptr = &pin; break;
    }
    EXPECT_EQ(s.dispatch(row.opcode, row.index, row.value, ptr, row.opt), row.answer);

    std::vector<unsigned char> untouchedText(kTextBytes, kSentinel);
    untouchedText.back() = 0;
    EXPECT_EQ(text, untouchedText) << "the host's buffer was written";
    const unsigned char* pinBytes = reinterpret_cast<const unsigned char*>(&pin);
    for (std::size_t i = 0; i < sizeof pin; ++i) ASSERT_EQ(pinBytes[i], kSentinel) << "pin record byte " << i;
    EXPECT_EQ(s.parameters(), parameters);
    EXPECT_EQ(s.text(effGetProgramName).text, programName);
    EXPECT_EQ(s.dispatch(effGetProgram), 0);
    s.close();
}

}  // namespace hostile
