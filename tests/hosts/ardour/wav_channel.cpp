#include "tests/hosts/ardour/wav_channel.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vantrel::hosttest {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

float sampleAt(const unsigned char* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        const uint32_t raw = le32(p);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    if (bits == 16) return float(int16_t(le16(p))) / 32768.0f;
    const int32_t value = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
    return float(value) / 8388608.0f;
}

}  // namespace

bool readFirstChannel(const std::string& path, WavChannel& wav, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    if (!file.good() && !file.eof()) {
        error = "cannot read " + path;
        return false;
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        error = path + " is no WAV file";
        return false;
    }
    uint16_t format = 0;
    int bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = std::min(size, bytes.size() - at - 8);
        if (!std::memcmp(chunk, "fmt ", 4) && body >= 16) {
            format = le16(chunk + 8);
            wav.channels = le16(chunk + 10);
            wav.sampleRate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
            // The extensible header's sub-format starts with the plain format code.
            if (format == kFormatExtensible && body >= 26) format = le16(chunk + 32);
        } else if (!std::memcmp(chunk, "data", 4)) {
            data = chunk + 8;
            dataBytes = body;
        }
        at += 8 + size + (size & 1);
    }
    const bool known = (format == kFormatFloat && bits == 32) || (format == kFormatPcm && (bits == 16 || bits == 24));
    if (!data || !known || wav.channels < 1 || wav.sampleRate <= 0) {
        error = path + ": no data chunk, or not 16/24-bit PCM or 32-bit float";
        return false;
    }
    const std::size_t frameBytes = std::size_t(wav.channels) * std::size_t(bits / 8);
    wav.samples.resize(dataBytes / frameBytes);
    for (std::size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = sampleAt(data + i * frameBytes, format, bits);
    return true;
}

}  // namespace vantrel::hosttest
