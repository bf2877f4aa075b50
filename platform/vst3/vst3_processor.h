// The audio processor: bus arrangements, the processing setup, and the
// process call with its buffers, parameter changes, events and the host's
// transport (ProcessContext).
#pragma once

#include "vst3_base.h"
#include "vst3_component.h"
#include "vst3_events.h"

namespace vst3 {

// The category of audio processor classes, and the sub-categories this
// effect lists (joined by '|').
constexpr const char* kAudioEffectClass = "Audio Module Class";
constexpr const char* kSubCategoriesFxFilter = "Fx|Filter";

enum ComponentFlags : uint32_t {
    kDistributable = 1u << 0,  // component and controller may run apart
    kSimpleModeSupported = 1u << 1,
};

using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using TSamples = int64_t;
using TQuarterNotes = double;

enum SymbolicSampleSizes : int32_t {
    kSample32 = 0,
    kSample64 = 1,
};

enum ProcessModes : int32_t {
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2,
};

constexpr uint32_t kNoTail = 0;
constexpr uint32_t kInfiniteTail = UINT32_MAX;

struct ProcessSetup {
    int32_t processMode;         // ProcessModes
    int32_t symbolicSampleSize;  // SymbolicSampleSizes
    int32_t maxSamplesPerBlock;
    SampleRate sampleRate;
};

// The channels of one bus. numChannels is 0 in a parameter flush, when the
// buffers may be null.
struct AudioBusBuffers {
    int32_t numChannels;
    uint64_t silenceFlags;  // bit n: channel n is all zeros
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct Chord {
    uint8_t keyNote;
    uint8_t rootNote;
    int16_t chordMask;
};

struct FrameRate {
    uint32_t framesPerSecond;
    uint32_t flags;
};

// The host's transport for the block; each optional field counts only when
// its flag in state is set.
struct ProcessContext {
    enum StatesAndFlags : uint32_t {
        kPlaying = 1u << 1,
        kCycleActive = 1u << 2,
        kRecording = 1u << 3,
        kSystemTimeValid = 1u << 8,
        kProjectTimeMusicValid = 1u << 9,
        kTempoValid = 1u << 10,
        kBarPositionValid = 1u << 11,
        kCycleValid = 1u << 12,
        kTimeSigValid = 1u << 13,
        kSmpteValid = 1u << 14,
        kClockValid = 1u << 15,
        kContTimeValid = 1u << 17,
        kChordValid = 1u << 18,
    };

    uint32_t state;  // StatesAndFlags
    double sampleRate;
    TSamples projectTimeSamples;  // always valid
    int64_t systemTime;           // nanoseconds
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;  // song position in quarter notes
    TQuarterNotes barPositionMusic;  // start of the current bar
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;  // bpm
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    Chord chord;
    int32_t smpteOffsetSubframes;
    FrameRate frameRate;
    int32_t samplesToNextClock;
};

struct ProcessData {
    int32_t processMode;         // ProcessModes
    int32_t symbolicSampleSize;  // SymbolicSampleSizes
    int32_t numSamples;          // 0 in a parameter flush
    int32_t numInputs;           // audio input buses
    int32_t numOutputs;          // audio output buses
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;  // may be null
    IEventList* inputEvents;                    // may be null
    IEventList* outputEvents;                   // may be null
    ProcessContext* processContext;             // may be null
};

class IAudioProcessor : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

    virtual TResult VST3_CALL setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                                 SpeakerArrangement* outputs, int32_t numOuts) = 0;
    virtual TResult VST3_CALL getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement& arr) = 0;
    virtual TResult VST3_CALL canProcessSampleSize(int32_t symbolicSampleSize) = 0;
    virtual uint32_t VST3_CALL getLatencySamples() = 0;
    virtual TResult VST3_CALL setupProcessing(ProcessSetup& setup) = 0;
    virtual TResult VST3_CALL setProcessing(TBool state) = 0;
    virtual TResult VST3_CALL process(ProcessData& data) = 0;
    virtual uint32_t VST3_CALL getTailSamples() = 0;

protected:
    ~IAudioProcessor() = default;
};

// What of the ProcessContext the processor needs; hosts that ask fill only that.
class IProcessContextRequirements : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

    enum Flags : uint32_t {
        kNeedSystemTime = 1u << 0,
        kNeedContinousTimeSamples = 1u << 1,
        kNeedProjectTimeMusic = 1u << 2,
        kNeedBarPositionMusic = 1u << 3,
        kNeedCycleMusic = 1u << 4,
        kNeedSamplesToNextClock = 1u << 5,
        kNeedTempo = 1u << 6,
        kNeedTimeSignature = 1u << 7,
        kNeedChord = 1u << 8,
        kNeedFrameRate = 1u << 9,
        kNeedTransportState = 1u << 10,
    };

    virtual uint32_t VST3_CALL getProcessContextRequirements() = 0;

protected:
    ~IProcessContextRequirements() = default;
};

// ---- Layouts ----

static_assert(offsetof(ProcessSetup, sampleRate) == 16 && sizeof(ProcessSetup) == 24, "process setup layout");
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8 && offsetof(AudioBusBuffers, channelBuffers32) == 16 &&
                  sizeof(AudioBusBuffers) == 24,
              "audio bus buffers layout");
static_assert(sizeof(Chord) == 4 && sizeof(FrameRate) == 8, "chord and frame rate layout");
static_assert(offsetof(ProcessContext, sampleRate) == 8 && offsetof(ProcessContext, projectTimeSamples) == 16 &&
                  offsetof(ProcessContext, projectTimeMusic) == 40 &&
                  offsetof(ProcessContext, barPositionMusic) == 48 && offsetof(ProcessContext, tempo) == 72 &&
                  offsetof(ProcessContext, timeSigNumerator) == 80 &&
                  offsetof(ProcessContext, timeSigDenominator) == 84 && offsetof(ProcessContext, chord) == 88 &&
                  offsetof(ProcessContext, smpteOffsetSubframes) == 92 && offsetof(ProcessContext, frameRate) == 96 &&
                  offsetof(ProcessContext, samplesToNextClock) == 104 && sizeof(ProcessContext) == 112,
              "process context layout");
static_assert(offsetof(ProcessData, numOutputs) == 16 && offsetof(ProcessData, inputs) == (kWide ? 24 : 20) &&
                  offsetof(ProcessData, outputs) == (kWide ? 32 : 24) &&
                  offsetof(ProcessData, inputParameterChanges) == (kWide ? 40 : 28) &&
                  offsetof(ProcessData, outputParameterChanges) == (kWide ? 48 : 32) &&
                  offsetof(ProcessData, inputEvents) == (kWide ? 56 : 36) &&
                  offsetof(ProcessData, outputEvents) == (kWide ? 64 : 40) &&
                  offsetof(ProcessData, processContext) == (kWide ? 72 : 44) &&
                  sizeof(ProcessData) == (kWide ? 80 : 48),
              "process data layout");

}  // namespace vst3
