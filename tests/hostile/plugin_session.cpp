#include "plugin_session.h"

#include <cstring>

namespace hostile {

TextAnswer PluginSession::text(VstInt32 opcode, VstInt32 index, VstIntPtr value) {
    char buffer[kTextBytes];
    std::memset(buffer, kSentinel, sizeof buffer);
    TextAnswer answer;
    answer.result = dispatch(opcode, index, value, buffer);
    const void* nul = std::memchr(buffer, 0, sizeof buffer);
    answer.terminated = nul != nullptr;
    answer.text.assign(buffer, nul ? static_cast<const char*>(nul) - buffer : 0);
    return answer;
}

std::vector<float> PluginSession::parameters() {
    std::vector<float> values;
    for (VstInt32 index = 0; index < effect_->numParams; ++index) values.push_back(getParameter(index));
    return values;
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

}  // namespace hostile
