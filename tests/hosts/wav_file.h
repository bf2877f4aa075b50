// 32-bit float and 16-bit PCM WAV files, read whole and written whole: what
// the real-host tests feed a host and read back from its render.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::hosttest {

struct WavAudio {
    int32_t channels = 0;
    int32_t sampleRate = 0;
    std::vector<float> samples;  // interleaved frames

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// False with a reason in `error` when the file is missing, is no RIFF/WAVE
// file, or holds a sample format other than 32-bit float or 16-bit PCM.
bool readWav(const std::string& path, WavAudio& audio, std::string& error);

// Writes 32-bit float samples; false when the file cannot be written.
bool writeWav(const std::string& path, const WavAudio& audio);

}  // namespace vantrel::hosttest
