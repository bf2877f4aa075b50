// Every bad input of the tests, with its answer. Dispatcher calls that must
// answer a fixed value and leave everything alone are rows of
// dispatchCases(); inputs that need a whole session are sessionCases().
#include "hostile_cases.h"

#include <cstring>

#include "session_support.h"
#include "plugins/vst2/vendor_calls.h"

namespace hostile {

const std::vector<DispatchCase>& dispatchCases() {
    static const std::vector<DispatchCase> rows = [] {
        std::vector<DispatchCase> r;
        // Null text pointers and records: answer 0 (canDo: -1), nothing written.
        struct Null {
            const char* name;
            VstInt32 opcode;
            VstIntPtr answer;
        };
        for (const Null& n :
             {Null{"effSetProgramName", effSetProgramName, 0}, Null{"effGetProgramName", effGetProgramName, 0},
              Null{"effGetParamLabel", effGetParamLabel, 0}, Null{"effGetParamDisplay", effGetParamDisplay, 0},
              Null{"effGetParamName", effGetParamName, 0}, Null{"effGetEffectName", effGetEffectName, 0},
              Null{"effGetErrorText", effGetErrorText, 0}, Null{"effGetVendorString", effGetVendorString, 0},
              Null{"effGetProductString", effGetProductString, 0}, Null{"effCanDo", effCanDo, -1},
              Null{"effGetInputProperties", effGetInputProperties, 0},
              Null{"effGetOutputProperties", effGetOutputProperties, 0}, Null{"effEditGetRect", effEditGetRect, 0},
              Null{"effGetChunk", effGetChunk, 0}, Null{"effSetChunk", effSetChunk, 0},
              Null{"effProcessEvents", effProcessEvents, 0}})
            r.push_back({std::string("null pointer to ") + n.name, n.opcode, 0, 0, Pointer::kNull, 0.0f, n.answer});
        r.push_back({"null pointer to the seed call", effVendorSpecific, vantrel::vst2calls::kSeedTag, 0,
                     Pointer::kNull, 0.0f, 0});

        // Opcodes the plug-in does not know: answer 0, nothing written.
        std::vector<VstInt32> unknown = {9,  16, 17, 18, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32,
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
                r.push_back({"parameter text " + std::to_string(op) + " of index " + std::to_string(index), op, index,
                             0, Pointer::kText, 0.0f, 0});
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
            r.push_back(
                {"effSetProgram " + std::to_string(program), effSetProgram, 0, program, Pointer::kNull, 0.0f, 0});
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
        case Pointer::kNull:
            break;
        case Pointer::kText:
            ptr = text.data();
            break;
        case Pointer::kPin:
            ptr = &pin;
            break;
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
