// One plug-in under a host whose answers a test chooses, reached only
// through the AEffect record: natively through the entry point, on Windows
// through the shipped DLL. The table of bad inputs (hostile_cases.cpp) runs
// on this interface so that both runs share it.
#pragma once

#include <string>
#include <vector>

#include "platform/vst2/vst2_abi.h"

namespace hostile {

// What the host answers the plug-in.
struct HostAnswers {
    VstIntPtr version = 2400;         // audioMasterVersion
    VstIntPtr canDo = 1;              // audioMasterCanDo, for every text
    VstIntPtr tempoAt = 1200000;      // audioMasterTempoAt (bpm x 10000)
    VstTimeInfo* timeInfo = nullptr;  // audioMasterGetTime; null answers 0
};

// Answer of a text query made with a buffer full of sentinel bytes.
struct TextAnswer {
    VstIntPtr result = 0;
    std::string text;         // up to the first NUL
    bool terminated = false;  // a NUL within the buffer
};

constexpr unsigned char kSentinel = 0xA5;
constexpr std::size_t kTextBytes = 512;

class PluginSession {
public:
    virtual ~PluginSession() = default;

    // Calls main with a host that gives these answers; the record, or null.
    virtual AEffect* open(const HostAnswers& answers) = 0;
    // effClose on the open plug-in, if any.
    virtual void close() = 0;
    // Calls that the plug-in made to the host since open (all, or of one opcode).
    virtual int hostCalls() const = 0;
    virtual int hostCalls(VstInt32 opcode) const = 0;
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
    void setParameter(VstInt32 index, float value) { effect_->setParameter(effect_, index, value); }
    float getParameter(VstInt32 index) { return effect_->getParameter(effect_, index); }
    std::vector<float> parameters();

protected:
    AEffect* effect_ = nullptr;
};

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

}  // namespace hostile
