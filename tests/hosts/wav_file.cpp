#include "tests/hosts/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vantrel::hosttest {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool readWav(const std::string& path, WavAudio& audio, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is no RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, bits = 0;
    bool haveFormat = false;
    // Chunks in any order; hosts add their own (fact, PEAK, LIST) around fmt and data.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = std::min<size_t>(le32(chunk + 4), bytes.size() - at - 8);
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = le16(body);
            audio.channels = le16(body + 2);
            audio.sampleRate = static_cast<int32_t>(le32(body + 4));
            bits = le16(body + 14);
            if (format == kFormatExtensible && size >= 26) format = le16(body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || audio.channels <= 0) {
                error = path + ": data before a usable fmt chunk";
                return false;
            }
            audio.samples.clear();
            if (format == kFormatFloat && bits == 32) {
                audio.samples.resize(size / 4);
                std::memcpy(audio.samples.data(), body, audio.samples.size() * 4);
            } else if (format == kFormatPcm && bits == 16) {
                audio.samples.resize(size / 2);
                for (size_t i = 0; i < audio.samples.size(); ++i)
                    audio.samples[i] = static_cast<int16_t>(le16(body + 2 * i)) / 32768.0f;
            } else {
                error = path + ": sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                        " bits is neither 32-bit float nor 16-bit PCM";
                return false;
            }
            return true;
        }
        at += 8 + size + (size & 1);
    }
    error = path + " has no data chunk";
    return false;
}

bool writeWav(const std::string& path, const WavAudio& audio) {
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 4);
    std::string header;
    header += "RIFF";
    put32(header, 36 + dataBytes);
    header += "WAVEfmt ";
    put32(header, 16);
    put16(header, kFormatFloat);
    put16(header, static_cast<uint16_t>(audio.channels));
    put32(header, static_cast<uint32_t>(audio.sampleRate));
    put32(header, static_cast<uint32_t>(audio.sampleRate * audio.channels * 4));
    put16(header, static_cast<uint16_t>(audio.channels * 4));
    put16(header, 32);
    header += "data";
    put32(header, dataBytes);
    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(audio.samples.data()), static_cast<std::streamsize>(dataBytes));
    return static_cast<bool>(out);
}

}  // namespace vantrel::hosttest
