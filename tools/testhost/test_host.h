// A scripted VST 2 host for tests and tools.
//
// TestHost loads a plug-in library (a DLL, or a shared object natively) with
// the shared loader, calls its entry
// with a host callback whose answers each test sets, records every call that
// the plug-in makes to the host, and drives the dispatcher and the four
// entries of the AEffect record.
//
//   vantrel::testhost::TestHost host;            // answers: a VST 2.4 host
//   host.canDoAnswers["sendVstTimeInfo"] = 1;
//   host.tempoAtAnswer = 1200000;                // 120 bpm
//   ASSERT_TRUE(host.load());                    // VANTREL_DLL
//   ASSERT_NE(host.open(), nullptr);             // calls main
//   EXPECT_EQ(host.text(effGetParamDisplay, 0).text, "1");
//   host.close();                                // effClose
//
// The callback is a plain C function; it finds its host through the record
// (every host knows the record that its main call returned) and, while main
// runs and the record is not known yet, through the host whose main call is
// in progress. Several hosts may exist at once; main calls must not overlap.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"
#include "tools/common/plugin_library.h"

namespace vantrel::testhost {

// The path of the plug-in library under test (environment VANTREL_DLL: a
// DLL's, or natively a shared object's), "" when unset.
std::string dllPathFromEnv();
// "stereo" or "mono" (environment VANTREL_DLL_KIND), "" when unset.
std::string dllKindFromEnv();

// One call that the plug-in made to the host callback.
struct HostCall {
    AEffect* effect = nullptr;  // as passed (null for the version request)
    VstInt32 opcode = 0;
    VstInt32 index = 0;
    VstIntPtr value = 0;
    void* ptr = nullptr;  // as passed
    float opt = 0.0f;
    std::string text;  // the capability text of audioMasterCanDo, else ""
    VstIntPtr answer = 0;
};

// Byte that fills every buffer handed to the plug-in before a query, so that
// a test can see how far the plug-in wrote.
constexpr unsigned char kSentinel = 0xA5;
// Size of the text buffers handed to the plug-in (far above every bound).
constexpr std::size_t kTextBufferBytes = 512;

// Answer of a text query (effGetParamName, effGetEffectName, ...).
struct TextAnswer {
    VstIntPtr result = 0;          // the dispatcher's answer
    std::string text;              // the bytes up to the first NUL (or the whole buffer)
    bool terminated = false;       // a NUL was found in the buffer
    std::size_t bytesTouched = 0;  // 1 + offset of the last byte that is not kSentinel, 0 if none
};

// Answer of a pin query; `pin` is the record after the call, which started
// out filled with kSentinel.
struct PinAnswer {
    VstIntPtr result = 0;
    VstPinProperties pin;
    bool untouched = false;  // every byte still kSentinel
};

// Per-channel audio buffers with the pointer arrays the audio entries take.
struct AudioBuffers {
    AudioBuffers(int channels, int frames);
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inPtr, outPtr;
    float** inputs() { return inPtr.data(); }
    float** outputs() { return outPtr.data(); }
};

class TestHost {
public:
    TestHost();
    ~TestHost();  // closes an open effect, then frees the library
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // ---- Answers of the host callback; set them before open().
    VstIntPtr versionAnswer = 2400;                 // audioMasterVersion
    std::map<std::string, VstIntPtr> canDoAnswers;  // audioMasterCanDo, by exact text
    VstIntPtr canDoDefault = 0;                     // texts not in canDoAnswers
    VstIntPtr tempoAtAnswer = 0;                    // audioMasterTempoAt, bpm * 10000
    VstTimeInfo* timeInfo = nullptr;                // audioMasterGetTime; null answers 0
    // Other opcodes (automation, idle, ...) answer 0.

    // ---- Library and effect.
    // Loads the DLL (default: VANTREL_DLL) and finds its entry; false with
    // error() set when either fails (a library loaded before stays).
    bool load(const std::string& path = dllPathFromEnv());
    // Calls main with the host callback; returns the record (also effect()) or null.
    AEffect* open();
    // effClose; returns its answer (0 when no effect is open).
    VstIntPtr close();
    AEffect* effect() const { return effect_; }
    const std::string& error() const { return error_; }

    // ---- Calls received (in order); thread-safe.
    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsWithOpcode(VstInt32 opcode) const;
    void clearCalls();

    // ---- Dispatcher.
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    // A text query into a kTextBufferBytes buffer filled with kSentinel.
    TextAnswer text(VstInt32 opcode, VstInt32 index = 0);
    // effGetInputProperties / effGetOutputProperties.
    PinAnswer pin(VstInt32 opcode, VstInt32 index);
    VstIntPtr canDo(const std::string& capability);
    void setProgramName(const std::string& name);  // effSetProgramName
    void setSampleRate(float rate);                // effSetSampleRate
    void setBlockSize(VstIntPtr frames);           // effSetBlockSize
    void mainsChanged(bool on);                    // effMainsChanged 1 / 0
    // Editor: effEditGetRect (the rectangle, or null), effEditOpen, effEditIdle, effEditClose.
    VstIntPtr editGetRect(ERect** rect);
    VstIntPtr editOpen(void* parentWindow);
    VstIntPtr editIdle();
    VstIntPtr editClose();

    // ---- The other entries of the record.
    void process(float** inputs, float** outputs, VstInt32 frames);
    void processReplacing(float** inputs, float** outputs, VstInt32 frames);
    void setParameter(VstInt32 index, float value);
    float getParameter(VstInt32 index);

private:
    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt);
    VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    common::PluginLibrary library_;  // freed after close() in the destructor
    common::PluginEntry main_ = nullptr;
    AEffect* effect_ = nullptr;
    std::string error_;
    mutable std::mutex callsMutex_;
    std::vector<HostCall> calls_;
};

}  // namespace vantrel::testhost
