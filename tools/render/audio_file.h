// Audio files for the render command, behind one interface: readers stream
// interleaved float frames in blocks, writers take them and write through an
// OutputFile (the one checked, synced, renamed write path). The Linux build
// fills it with libsndfile; the Windows program, for which Debian has no
// libsndfile, with a WAV codec of its own (audio_file_wav.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/render/output_file.h"

namespace vantrel::render {

struct AudioInfo {
    double sampleRate = 0.0;
    int32_t channels = 0;
    int64_t frames = -1;  // -1: not known before the end (MP3)
};

class AudioReader {
public:
    virtual ~AudioReader() = default;
    const AudioInfo& info() const { return format; }
    // Reads up to `frames` frames into `interleaved`: fewer only at the end,
    // 0 after it, -1 with error() set when the file fails or ends before the
    // length its header gives (a cut or damaged file).
    virtual int64_t read(float* interleaved, int64_t frames) = 0;
    const std::string& error() const { return reason; }

protected:
    AudioInfo format;
    std::string reason;
};

class AudioWriter {
public:
    virtual ~AudioWriter() = default;
    // Writes `frames` interleaved frames; false with error() set.
    virtual bool write(const float* interleaved, int64_t frames) = 0;
    // Completes the file (headers, encoder tails); false with error() set.
    virtual bool finish() = 0;
    const std::string& error() const { return reason; }

protected:
    std::string reason;
};

// The encoding an output's name asks for.
struct OutputFormat {
    int code = 0;             // the codec's own
    bool keepsOvers = false;  // floating point: values above full scale stay
};

// The format for an output named `path` (by its extension); false with
// `error` naming what is written when the name gives none.
bool outputFormatFor(const std::string& path, OutputFormat& format, std::string& error);

// Opens `path` for reading; null with `error` set.
std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error);

// Starts writing `info.frames` frames (or an unknown count) of `info` in
// `format` into `file`; null with `error` set.
std::unique_ptr<AudioWriter> openAudioWriter(OutputFile& file, const OutputFormat& format, const AudioInfo& info,
                                             std::string& error);

// The extension of a file name in lower case ("" when it has none).
std::string nameExtension(const std::string& path);

}  // namespace vantrel::render
