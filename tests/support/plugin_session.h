// One plug-in under a host whose answers a test chooses, reached only
// through the AEffect record. Test bodies are written once on this interface
// and run through every harness, each test program linking one runner that
// defines makeSession:
//   linked_session.cpp   the adaptor linked into the test, built through its
//                        entry point under the scripted host (natively)
//   library_session.cpp  a shipped library (VANTREL_DLL) loaded by the test
//                        host: a DLL under Wine, natively a Linux .so
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"
#include "tests/support/session_call.h"

namespace vantrel::testsupport {

// What the host answers the plug-in.
struct HostAnswers {
    VstIntPtr version = 2400;         // audioMasterVersion
    VstIntPtr canDo = 1;              // audioMasterCanDo, for every text
    VstIntPtr tempoAt = 1200000;      // audioMasterTempoAt (bpm x 10000)
    VstTimeInfo* timeInfo = nullptr;  // audioMasterGetTime; null answers 0
};

constexpr unsigned char kSentinel = 0xA5;
constexpr std::size_t kTextBytes = 512;

// Answer of a text query made with kTextBytes of sentinel bytes.
struct TextAnswer {
    VstIntPtr result = 0;
    std::string text;              // up to the first NUL
    bool terminated = false;       // a NUL within the buffer
    std::size_t bytesTouched = 0;  // 1 + offset of the last byte that is no sentinel, 0 if none
};

// Answer of a pin query; the record started out filled with sentinel bytes.
struct PinAnswer {
    VstIntPtr result = 0;
    VstPinProperties pin;
    bool untouched = false;  // every byte still the sentinel
};

class PluginSession {
public:
    virtual ~PluginSession() = default;

    // Calls main with a host that gives these answers; the record, or null.
    virtual AEffect* open(const HostAnswers& answers) = 0;
    // effClose on the open plug-in, if any; its answer, 0 when none was open.
    virtual VstIntPtr close() = 0;
    // Calls that the plug-in made to the host since open (all, or of one opcode).
    virtual std::vector<SessionCall> calls() const = 0;
    int hostCalls() const { return int(calls().size()); }
    int hostCalls(VstInt32 opcode) const;
    // A window that the editor may be opened in.
    virtual void* parentWindow() = 0;
    // "stereo" or "mono".
    virtual std::string kind() const = 0;

    AEffect* effect() const { return effect_; }
    int channels() const { return effect_ ? effect_->numInputs : 0; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
    }
    TextAnswer text(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);
    PinAnswer pin(VstInt32 opcode, VstInt32 index);
    VstIntPtr canDo(const std::string& capability);
    void setProgramName(const std::string& name);
    void setParameter(VstInt32 index, float value) { effect_->setParameter(effect_, index, value); }
    float getParameter(VstInt32 index) { return effect_->getParameter(effect_, index); }
    std::vector<float> parameters();

protected:
    AEffect* effect_ = nullptr;
};

// A new session of the harness that the test program links.
std::unique_ptr<PluginSession> makeSession();

// A session opened under the ordinary host (HostAnswers' defaults); adds a
// failure to the running test and gives null when main gives no record.
std::unique_ptr<PluginSession> openSession();

// Checks a text answer: the text, its terminator, and not one byte more.
void expectWholeText(const TextAnswer& answer, const std::string& text);

// Audio buffers of a block: one input and one output buffer per channel of
// the plug-in, outputs filled with a sentinel value so that untouched
// samples show.
struct Block {
    static constexpr float kUntouched = -12345.0f;
    Block(int channels, int frames);
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inputs, outputs;
    bool outputsUntouched() const;
};

}  // namespace vantrel::testsupport
