// The VST 2 binary interface between a host and an effect: integer types,
// records, opcodes and flags, declared from the published binary layout.
// Every interface constant of the project lives here, named once.
#pragma once

#include <cstddef>
#include <cstdint>

// Every entry of the interface uses the C calling convention; on 32-bit x86
// Windows that must be spelt out, elsewhere it is the only convention.
#if defined(_WIN32) && !defined(_WIN64)
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

typedef int32_t VstInt32;
typedef intptr_t VstIntPtr;

struct AEffect;

typedef VstIntPtr(VSTCALLBACK* audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                    void* ptr, float opt);
typedef VstIntPtr(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                      void* ptr, float opt);
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float value);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// 'VstP', first character in the most significant byte.
constexpr VstInt32 kEffectMagic = 0x56737450;

// Packs a four-character code, first character in the most significant byte.
constexpr VstInt32 fourCharCode(char a, char b, char c, char d) {
    return static_cast<VstInt32>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                 static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

constexpr std::size_t kAEffectFutureBytes = 56;

struct AEffect {
    VstInt32 magic;                    // kEffectMagic
    AEffectDispatcherProc dispatcher;  // host requests
    AEffectProcessProc process;        // accumulating audio call
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;  // effFlags*
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object;  // the plug-in object behind this record
    void* user;    // the host's own
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;              // overwriting audio call
    AEffectProcessDoubleProc processDoubleReplacing;  // may be null
    char future[kAEffectFutureBytes];
};

// AEffect::flags
enum VstAEffectFlags : VstInt32 {
    effFlagsHasEditor = 1,
    effFlagsCanMono = 8,
    effFlagsCanReplacing = 16,
    effFlagsProgramChunks = 32,
    effFlagsIsSynth = 256,
    effFlagsNoSoundInStop = 512,
    effFlagsCanDoubleReplacing = 4096,
};

// Host callback opcodes (effect to host).
enum AudioMasterOpcodes : VstInt32 {
    audioMasterAutomate = 0,        // index: parameter, opt: value
    audioMasterVersion = 1,         // answer: host VST version, 0 = no VST 2 host
    audioMasterIdle = 3,            // host gets idle time
    audioMasterGetTime = 7,         // value: wanted flags; answer: VstTimeInfo* or 0
    audioMasterTempoAt = 10,        // value: sample position; answer: bpm * 10000
    audioMasterSizeWindow = 15,     // index: editor width, value: height; answer 1 when resized
    audioMasterCanDo = 37,          // ptr: capability text; answer 1 yes, 0 don't know, -1 no
    audioMasterUpdateDisplay = 42,  // host re-reads displays
    audioMasterBeginEdit = 43,      // index: parameter
    audioMasterEndEdit = 44,        // index: parameter
};

// Dispatcher opcodes (host to effect).
enum AEffectOpcodes : VstInt32 {
    effOpen = 0,
    effClose = 1,            // the effect deletes itself; answer 1
    effSetProgram = 2,       // value: program
    effGetProgram = 3,       // answer: program
    effSetProgramName = 4,   // ptr: text in
    effGetProgramName = 5,   // ptr: text out
    effGetParamLabel = 6,    // index: parameter, ptr: text out
    effGetParamDisplay = 7,  // index: parameter, ptr: text out
    effGetParamName = 8,     // index: parameter, ptr: text out
    effSetSampleRate = 10,   // opt: sample rate
    effSetBlockSize = 11,    // value: block size
    effMainsChanged = 12,    // value: 0 off, 1 on
    effEditGetRect = 13,     // ptr: ERect** out; answer 1
    effEditOpen = 14,        // ptr: parent window; answer 1
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,       // ptr: events
    effCanBeAutomated = 26,      // index: parameter
    effGetInputProperties = 33,  // index: pin, ptr: VstPinProperties* out
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,   // answer: VstPlugCategory
    effGetEffectName = 45,     // ptr: text out
    effGetErrorText = 46,      // ptr: text out
    effGetVendorString = 47,   // ptr: text out
    effGetProductString = 48,  // ptr: text out
    effGetVendorVersion = 49,  // answer: version
    effVendorSpecific = 50,    // index, value, ptr, opt: the vendor's own
    effCanDo = 51,             // ptr: capability text in; answer 1, 0, -1
    effGetVstVersion = 58,     // answer: VST version
    effEditKeyDown = 59,       // index: character, value: virtual key, opt: modifiers
    effEditKeyUp = 60,
    effStartProcess = 71,
    effStopProcess = 72,
};

enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
};

// Host text buffer sizes, terminator included. The letter of the interface
// promises less than hosts actually give; these are the sizes answers are
// bounded by.
constexpr std::size_t kVstMaxParamStrLen = 32;    // parameter name, label, display
constexpr std::size_t kVstMaxProgNameLen = 32;    // program name
constexpr std::size_t kVstMaxEffectNameLen = 32;  // effect name
constexpr std::size_t kVstMaxVendorStrLen = 64;   // vendor, product, error text
constexpr std::size_t kVstMaxLabelLen = 64;       // pin label
constexpr std::size_t kVstMaxShortLabelLen = 8;   // pin short label

struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

enum VstPinPropertiesFlags : VstInt32 {
    kVstPinIsActive = 1,
    kVstPinIsStereo = 2,
    kVstPinUseSpeaker = 4,
};

constexpr std::size_t kVstPinFutureBytes = 48;

struct VstPinProperties {
    char label[kVstMaxLabelLen];
    VstInt32 flags;  // VstPinPropertiesFlags
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[kVstPinFutureBytes];
};

enum VstTimeInfoFlags : VstInt32 {
    kVstTransportChanged = 1,
    kVstTransportPlaying = 2,
    kVstTransportCycleActive = 4,
    kVstTransportRecording = 8,
    kVstNanosValid = 0x100,
    kVstPpqPosValid = 0x200,
    kVstTempoValid = 0x400,
    kVstBarsValid = 0x800,
    kVstCyclePosValid = 0x1000,
    kVstTimeSigValid = 0x2000,
    kVstSmpteValid = 0x4000,
    kVstClockValid = 0x8000,
};

struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;       // position in quarter notes
    double tempo;        // beats per minute
    double barStartPos;  // quarter-note position of the current bar's start
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;  // VstTimeInfoFlags
};

// Layouts that hosts rely on, for both pointer widths.
static_assert(sizeof(VstInt32) == 4, "VstInt32 is 32 bits");
static_assert(sizeof(VstIntPtr) == sizeof(void*), "VstIntPtr is pointer wide");
static_assert(sizeof(ERect) == 8, "ERect layout");
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties layout");
static_assert(offsetof(VstPinProperties, flags) == 64, "VstPinProperties layout");
static_assert(offsetof(VstPinProperties, shortLabel) == 72, "VstPinProperties layout");
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, tempo) == 32, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, barStartPos) == 40, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64, "VstTimeInfo layout");
static_assert(offsetof(VstTimeInfo, flags) == 84, "VstTimeInfo layout");

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(AEffect, dispatcher) == 4, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, numPrograms) == 20, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, flags) == 36, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, resvd1) == 40, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, initialDelay) == 48, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, ioRatio) == 60, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, object) == 64, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, uniqueID) == 72, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, processReplacing) == 80, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, processDoubleReplacing) == 84, "AEffect layout (32-bit)");
static_assert(offsetof(AEffect, future) == 88, "AEffect layout (32-bit)");
static_assert(sizeof(AEffect) == 144, "AEffect layout (32-bit)");
#else
// Natural alignment: 4 bytes of padding after magic and after flags.
static_assert(offsetof(AEffect, dispatcher) == 8, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, numPrograms) == 40, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, flags) == 56, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, resvd1) == 64, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, initialDelay) == 80, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, ioRatio) == 92, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, object) == 96, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, uniqueID) == 112, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, processReplacing) == 120, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, processDoubleReplacing) == 128, "AEffect layout (64-bit)");
static_assert(offsetof(AEffect, future) == 136, "AEffect layout (64-bit)");
static_assert(sizeof(AEffect) == 192, "AEffect layout (64-bit)");
#endif
