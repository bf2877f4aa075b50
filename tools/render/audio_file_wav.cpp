// The Windows render program's audio files, since Debian carries no
// libsndfile for MinGW: a WAV and RF64 reader of its own (PCM of 8, 16, 24
// and 32 bits, float of 32 and 64 bits, plain or extensible format) and the
// float WAV writer that the Linux build uses too.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/render/audio_file.h"
#include "tools/render/float_wav.h"

namespace vantrel::render {

namespace {

constexpr int kWavFloat = 1;
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

bool seekTo(FILE* file, int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

class WavReader : public AudioReader {
public:
    ~WavReader() override {
        if (file != nullptr) std::fclose(file);
    }

    bool open(const std::string& path, std::string& error) {
        file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return failOpen(path, error, "it cannot be opened");
        unsigned char head[12];
        if (std::fread(head, 1, 12, file) != 12) return failOpen(path, error, "it is too short");
        const bool rf64 = std::memcmp(head, "RF64", 4) == 0;
        if ((!rf64 && std::memcmp(head, "RIFF", 4) != 0) || std::memcmp(head + 8, "WAVE", 4) != 0)
            return failOpen(path, error, "this Windows program reads WAV files only");
        int64_t at = 12;
        uint64_t bigData = 0;
        bool haveFormat = false;
        for (;;) {
            unsigned char chunk[8];
            if (!seekTo(file, at) || std::fread(chunk, 1, 8, file) != 8)
                return failOpen(path, error, "it has no data chunk");
            uint64_t size = le32(chunk + 4);
            if (std::memcmp(chunk, "ds64", 4) == 0) {
                unsigned char ds64[16];
                if (std::fread(ds64, 1, 16, file) != 16) return failOpen(path, error, "its ds64 chunk is cut");
                bigData = le64(ds64 + 8);
            } else if (std::memcmp(chunk, "fmt ", 4) == 0) {
                unsigned char fmt[40] = {};
                if (size < 16 || std::fread(fmt, 1, std::min<uint64_t>(size, 40), file) < 16)
                    return failOpen(path, error, "its format chunk is cut");
                tag = le16(fmt);
                channels = le16(fmt + 2);
                format.sampleRate = le32(fmt + 4);
                bits = le16(fmt + 14);
                if (tag == kTagExtensible && size >= 40) tag = le16(fmt + 24);
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (!haveFormat) return failOpen(path, error, "its data comes before its format");
                if (rf64 && size == 0xFFFFFFFFu) size = bigData;
                start = at + 8;
                dataBytes = static_cast<int64_t>(size);
                break;
            }
            at += 8 + static_cast<int64_t>(size) + static_cast<int64_t>(size & 1);
        }
        const bool pcm = tag == kTagPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool floating = tag == kTagFloat && (bits == 32 || bits == 64);
        if (!(pcm || floating) || channels < 1)
            return failOpen(path, error, "its sample format is neither PCM of 8 to 32 bits nor float of 32 or 64");
        format.channels = channels;
        format.frames = dataBytes / (channels * (bits / 8));
        return true;
    }

    int64_t read(float* interleaved, int64_t frames) override {
        const int64_t want = std::min(frames, format.frames - done);
        if (want <= 0) return 0;
        const std::size_t sampleBytes = bits / 8;
        const std::size_t count = static_cast<std::size_t>(want) * channels;
        raw.resize(count * sampleBytes);
        if (!seekTo(file, start + done * channels * static_cast<int64_t>(sampleBytes)) ||
            std::fread(raw.data(), sampleBytes, count, file) != count) {
            reason = "it ends after fewer than the " + std::to_string(format.frames) +
                     " frames its header gives (the file is cut short or damaged)";
            return -1;
        }
        const unsigned char* p = raw.data();
        for (std::size_t i = 0; i < count; ++i, p += sampleBytes) interleaved[i] = sample(p);
        done += want;
        return want;
    }

private:
    bool failOpen(const std::string& path, std::string& error, const char* why) {
        error = path + ": not an audio file this command reads (" + why + ")";
        return false;
    }

    float sample(const unsigned char* p) const {
        if (tag == kTagFloat) {
            if (bits == 32) {
                float value;
                std::memcpy(&value, p, 4);
                return value;
            }
            double value;
            std::memcpy(&value, p, 8);
            return static_cast<float>(value);
        }
        switch (bits) {
            case 8:
                return (static_cast<int>(p[0]) - 128) / 128.0f;
            case 16:
                return static_cast<int16_t>(le16(p)) / 32768.0f;
            case 24: {
                const uint32_t packed = (uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24);
                return static_cast<float>(static_cast<int32_t>(packed) >> 8) / 8388608.0f;
            }
            default:
                return static_cast<float>(static_cast<int32_t>(le32(p))) / 2147483648.0f;
        }
    }

    FILE* file = nullptr;
    uint16_t tag = 0, channels = 0, bits = 0;
    int64_t start = 0, dataBytes = 0, done = 0;
    std::vector<unsigned char> raw;
};

}  // namespace

bool outputFormatFor(const std::string& path, OutputFormat& format, std::string& error) {
    const std::string ext = nameExtension(path);
    if (ext != "wav" && ext != "rf64") {
        error = path + ": the Windows render program writes WAV only (name the output .wav)";
        return false;
    }
    format.code = kWavFloat;
    format.keepsOvers = true;
    return true;
}

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
    auto reader = std::make_unique<WavReader>();
    if (!reader->open(path, error)) return nullptr;
    return reader;
}

std::unique_ptr<AudioWriter> openAudioWriter(OutputFile& file, const OutputFormat&, const AudioInfo& info,
                                             std::string& error) {
    return openFloatWavWriter(file, info, error);
}

}  // namespace vantrel::render
