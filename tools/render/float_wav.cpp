#include "tools/render/float_wav.h"

#include <cstdio>
#include <cstring>

namespace vantrel::render {

namespace {

constexpr uint16_t kTagFloat = 3;
// Largest data chunk written under a plain WAV header.
constexpr int64_t kMaxWavDataBytes = 0xFFFFFFFFLL - 4096;
// RIFF, fmt (18 bytes), fact and the data chunk's header.
constexpr int kWavHeaderBytes = 58;
// RF64: the same with a ds64 chunk of 28 bytes.
constexpr int kRf64HeaderBytes = kWavHeaderBytes + 36;

void put16(unsigned char*& p, uint32_t v) {
    *p++ = v & 255;
    *p++ = (v >> 8) & 255;
}
void put32(unsigned char*& p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p, v >> 16);
}
void put64(unsigned char*& p, uint64_t v) {
    put32(p, static_cast<uint32_t>(v));
    put32(p, static_cast<uint32_t>(v >> 32));
}
void putId(unsigned char*& p, const char* id) {
    std::memcpy(p, id, 4);
    p += 4;
}

class WavWriter : public AudioWriter {
public:
    WavWriter(OutputFile& out, const AudioInfo& info)
        : out(out), info(info), reserve(info.frames < 0), rf64(!reserve && tooLong(info.frames)) {}

    bool start() { return header(0); }

    bool write(const float* interleaved, int64_t frames) override {
        if (!out.write(interleaved, frames * info.channels * static_cast<int64_t>(sizeof(float)))) {
            reason = out.error();
            return false;
        }
        written += frames;
        return true;
    }

    bool finish() override {
        if (reserve) rf64 = tooLong(written);
        return out.seek(0, SEEK_SET) == 0 && header(written);
    }

private:
    bool tooLong(int64_t frames) const {
        return frames * info.channels * static_cast<int64_t>(sizeof(float)) > kMaxWavDataBytes;
    }

    // The header for `frames` frames: WAVE_FORMAT_IEEE_FLOAT with fmt (no
    // extension), fact and data; RF64 adds ds64 before them. A file of a
    // length not known at the start holds the ds64 chunk's room as a JUNK
    // chunk until the end tells which of the two it is.
    bool header(int64_t frames) {
        const uint64_t bytes = static_cast<uint64_t>(frames) * info.channels * sizeof(float);
        unsigned char head[kRf64HeaderBytes] = {};
        unsigned char* p = head;
        const int size = rf64 || reserve ? kRf64HeaderBytes : kWavHeaderBytes;
        putId(p, rf64 ? "RF64" : "RIFF");
        put32(p, rf64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size - 8 + bytes));
        putId(p, "WAVE");
        if (rf64) {
            putId(p, "ds64");
            put32(p, 28);
            put64(p, size - 8 + bytes);
            put64(p, bytes);
            put64(p, static_cast<uint64_t>(frames));
            put32(p, 0);
        } else if (reserve) {
            putId(p, "JUNK");
            put32(p, 28);
            p += 28;
        }
        putId(p, "fmt ");
        put32(p, 18);
        put16(p, kTagFloat);
        put16(p, static_cast<uint32_t>(info.channels));
        const uint32_t rate = static_cast<uint32_t>(info.sampleRate);
        put32(p, rate);
        put32(p, rate * 4 * info.channels);
        put16(p, 4 * info.channels);
        put16(p, 32);
        put16(p, 0);
        putId(p, "fact");
        put32(p, 4);
        put32(p, rf64 ? 0xFFFFFFFFu : static_cast<uint32_t>(frames));
        putId(p, "data");
        put32(p, rf64 ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes));
        if (!out.write(head, size)) {
            reason = out.error();
            return false;
        }
        return true;
    }

    OutputFile& out;
    AudioInfo info;
    bool reserve;
    bool rf64;
    int64_t written = 0;
};

}  // namespace

std::unique_ptr<AudioWriter> openFloatWavWriter(OutputFile& file, const AudioInfo& info, std::string& error) {
    auto writer = std::make_unique<WavWriter>(file, info);
    if (!writer->start()) {
        error = writer->error();
        return nullptr;
    }
    return writer;
}

}  // namespace vantrel::render
