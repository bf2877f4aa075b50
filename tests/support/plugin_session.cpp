#include "tests/support/plugin_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vantrel::testsupport {

int PluginSession::hostCalls(VstInt32 opcode) const {
    int count = 0;
    for (const SessionCall& call : calls()) count += call.opcode == opcode;
    return count;
}

TextAnswer PluginSession::text(VstInt32 opcode, VstInt32 index, VstIntPtr value) {
    unsigned char buffer[kTextBytes];
    std::memset(buffer, kSentinel, sizeof buffer);
    TextAnswer answer;
    answer.result = dispatch(opcode, index, value, buffer);
    const void* nul = std::memchr(buffer, 0, sizeof buffer);
    answer.terminated = nul != nullptr;
    const char* chars = reinterpret_cast<const char*>(buffer);
    answer.text.assign(chars, nul ? static_cast<const char*>(nul) - chars : 0);
    for (std::size_t i = sizeof buffer; i > 0; --i) {
        if (buffer[i - 1] != kSentinel) {
            answer.bytesTouched = i;
            break;
        }
    }
    return answer;
}

PinAnswer PluginSession::pin(VstInt32 opcode, VstInt32 index) {
    PinAnswer answer;
    std::memset(&answer.pin, kSentinel, sizeof answer.pin);
    answer.result = dispatch(opcode, index, 0, &answer.pin);
    VstPinProperties sentinel;
    std::memset(&sentinel, kSentinel, sizeof sentinel);
    answer.untouched = std::memcmp(&answer.pin, &sentinel, sizeof sentinel) == 0;
    return answer;
}

VstIntPtr PluginSession::canDo(const std::string& capability) {
    std::vector<char> text(capability.begin(), capability.end());
    text.push_back('\0');
    return dispatch(effCanDo, 0, 0, text.data());
}

void PluginSession::setProgramName(const std::string& name) {
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    dispatch(effSetProgramName, 0, 0, text.data());
}

std::vector<float> PluginSession::parameters() {
    std::vector<float> values;
    for (VstInt32 index = 0; index < effect_->numParams; ++index) values.push_back(getParameter(index));
    return values;
}

std::unique_ptr<PluginSession> openSession() {
    std::unique_ptr<PluginSession> session = makeSession();
    if (!session->open(HostAnswers{})) {
        ADD_FAILURE() << "main gave no record";
        return nullptr;
    }
    return session;
}

void expectWholeText(const TextAnswer& answer, const std::string& text) {
    EXPECT_EQ(answer.text, text);
    EXPECT_TRUE(answer.terminated);
    EXPECT_EQ(answer.bytesTouched, text.size() + 1);
}

Block::Block(int channels, int frames)
    : in(channels, std::vector<float>(frames > 0 ? frames : 0)),
      out(channels, std::vector<float>(frames > 0 ? frames : 0, kUntouched)) {
    for (int c = 0; c < channels; ++c) {
        inputs.push_back(in[c].data());
        outputs.push_back(out[c].data());
    }
}

bool Block::outputsUntouched() const {
    for (const auto& channel : out)
        for (float sample : channel)
            if (sample != kUntouched) return false;
    return true;
}

}  // namespace vantrel::testsupport
