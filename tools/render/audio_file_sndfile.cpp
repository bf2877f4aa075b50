// The render command's audio files through libsndfile. Writers reach the
// file only through libsndfile's virtual I/O, so every byte goes through the
// OutputFile's checked writes.
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tools/render/audio_file.h"
#include "tools/render/float_wav.h"

namespace vantrel::render {

namespace {

// .wav goes to the float WAV writer that the Windows program shares.
constexpr int kFloatWav = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

struct Extension {
    const char* name;
    int format;
};

// What each output name is written as: WAV, RF64, W64 and CAF as 32-bit float
// (every value kept, also above full scale); the others in their usual
// encoding, clipped at full scale.
constexpr Extension kExtensions[] = {
    {"wav", kFloatWav},
    {"rf64", SF_FORMAT_RF64 | SF_FORMAT_FLOAT},
    {"w64", SF_FORMAT_W64 | SF_FORMAT_FLOAT},
    {"caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT},
    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
    {"aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
    {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"oga", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},
    {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
};

bool isFloat(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// libsndfile reads a WAV or AIFF whose data chunk runs past the end of the
// file up to that end, and notes it in its log as "data : <header's size>
// (should be <what is there>)". A size of 0 or all ones is a header written
// while streaming, which gives no size at all.
bool dataCutShort(SNDFILE* file) {
    std::string log(1 << 14, '\0');
    sf_command(file, SFC_GET_LOG_INFO, &log[0], static_cast<int>(log.size()));
    for (const char* chunk : {"\ndata : ", "\nSSND : "}) {
        const std::size_t at = log.find(chunk);
        if (at == std::string::npos) continue;
        long long declared = 0, present = 0;
        if (std::sscanf(log.c_str() + at + std::strlen(chunk), "%lld (should be %lld)", &declared, &present) == 2 &&
            declared > present && declared != 0xFFFFFFFFLL)
            return true;
    }
    return false;
}

class SndfileReader : public AudioReader {
public:
    explicit SndfileReader(SNDFILE* file, const SF_INFO& sf) : file(file) {
        format.sampleRate = sf.samplerate;
        format.channels = sf.channels;
        // An MPEG stream's length is an estimate; the others are exact.
        const bool exact = (sf.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG && sf.frames != SF_COUNT_MAX;
        format.frames = exact ? sf.frames : -1;
    }
    ~SndfileReader() override { sf_close(file); }

    int64_t read(float* interleaved, int64_t frames) override {
        int64_t want = frames;
        if (format.frames >= 0) want = std::min(frames, format.frames - done);
        if (want <= 0) return 0;
        const sf_count_t got = sf_readf_float(file, interleaved, want);
        if (sf_error(file) != SF_ERR_NO_ERROR) {
            reason = sf_strerror(file);
            return -1;
        }
        if (got < want && format.frames >= 0) {
            reason = "it ends after " + std::to_string(done + got) + " of the " + std::to_string(format.frames) +
                     " frames its header gives (the file is cut short or damaged)";
            return -1;
        }
        done += got;
        return got;
    }

private:
    SNDFILE* file;
    int64_t done = 0;
};

sf_count_t fileLength(void* user) { return static_cast<OutputFile*>(user)->length(); }
sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
    return static_cast<OutputFile*>(user)->seek(offset, whence);
}
sf_count_t fileRead(void* data, sf_count_t count, void* user) {
    return static_cast<OutputFile*>(user)->read(data, count);
}
sf_count_t fileWrite(const void* data, sf_count_t count, void* user) {
    return static_cast<OutputFile*>(user)->write(data, count) ? count : 0;
}
sf_count_t fileTell(void* user) { return static_cast<OutputFile*>(user)->tell(); }

SF_VIRTUAL_IO gOutputIo = {fileLength, fileSeek, fileRead, fileWrite, fileTell};

class SndfileWriter : public AudioWriter {
public:
    SndfileWriter(SNDFILE* file, OutputFile& out) : file(file), out(out) {}
    ~SndfileWriter() override {
        if (file != nullptr) sf_close(file);
    }

    bool write(const float* interleaved, int64_t frames) override {
        if (sf_writef_float(file, interleaved, frames) != frames) return fail();
        return true;
    }

    bool finish() override {
        SNDFILE* closing = file;
        file = nullptr;
        const int status = sf_close(closing);
        if (!out.error().empty()) return fail();
        if (status != SF_ERR_NO_ERROR) {
            reason = "cannot write " + out.path() + ": " + sf_error_number(status);
            return false;
        }
        return true;
    }

private:
    bool fail() {
        // The file's own reason (a full disk) says more than the library's.
        reason = !out.error().empty() ? out.error() : "cannot write " + out.path() + ": " + sf_strerror(file);
        return false;
    }

    SNDFILE* file;
    OutputFile& out;
};

}  // namespace

bool outputFormatFor(const std::string& path, OutputFormat& format, std::string& error) {
    const std::string ext = nameExtension(path);
    for (const Extension& known : kExtensions)
        if (ext == known.name) {
            format.code = known.format;
            format.keepsOvers = isFloat(known.format);
            return true;
        }
    error = path + ": no audio format known from its name (use .wav, .flac, .aiff, .ogg, .opus, .mp3, .w64, .caf)";
    return false;
}

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = path + ": not an audio file this command reads (" + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    if (dataCutShort(file)) {
        sf_close(file);
        error = path + ": it is cut short: its header gives more audio than the file holds";
        return nullptr;
    }
    return std::make_unique<SndfileReader>(file, info);
}

std::unique_ptr<AudioWriter> openAudioWriter(OutputFile& file, const OutputFormat& format, const AudioInfo& audio,
                                             std::string& error) {
    if (format.code == kFloatWav) return openFloatWavWriter(file, audio, error);
    SF_INFO info{};
    info.samplerate = static_cast<int>(audio.sampleRate);
    info.channels = audio.channels;
    info.format = format.code;
    if (!sf_format_check(&info)) {
        error = "cannot write " + file.path() + ": its format does not take " + std::to_string(audio.channels) +
                " channels at " + std::to_string(info.samplerate) + " Hz";
        return nullptr;
    }
    SNDFILE* sf = sf_open_virtual(&gOutputIo, SFM_WRITE, &info, &file);
    if (sf == nullptr) {
        error = !file.error().empty() ? file.error() : "cannot write " + file.path() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // A float file's header carries no peak chunk (the same bytes for the
    // same samples); integer formats clip at full scale rather than wrap.
    sf_command(sf, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    if (!format.keepsOvers) sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::make_unique<SndfileWriter>(sf, file);
}

}  // namespace vantrel::render
