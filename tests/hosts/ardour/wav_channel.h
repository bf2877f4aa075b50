// Reads the first channel of a WAV file (16-bit or 24-bit PCM, 32-bit float)
// as floats; what the host tests need of a host's render.
#pragma once

#include <string>
#include <vector>

namespace vantrel::hosttest {

struct WavChannel {
    std::vector<float> samples;
    int sampleRate = 0;
    int channels = 0;
};

// False (with `error` set) when the file cannot be read or is no such WAV file.
bool readFirstChannel(const std::string& path, WavChannel& wav, std::string& error);

}  // namespace vantrel::hosttest
