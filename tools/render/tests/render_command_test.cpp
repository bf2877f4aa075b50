// The render command end to end under Wine: vantrel-render.exe drives the
// shipped DLL named by VANTREL_DLL; the test checks the cycle starts that the
// tempo and rate predict and recomputes the output from the logged
// coefficients (one frame per block, so each logged set is the one used).
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/reference_biquad.h"

namespace {

constexpr int kFrames = 30000;
constexpr int kFileChannels = 2;
constexpr int kCoefficients = 5;

std::string dllPath() {
    const char* path = std::getenv("VANTREL_DLL");
    return path != nullptr ? path : "";
}

int effectChannels() {
    const char* kind = std::getenv("VANTREL_DLL_KIND");
    return kind != nullptr && std::string(kind) == "mono" ? 1 : 2;
}

std::string tempPath(const std::string& name) {
    char directory[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    return std::string(directory) + "vantrel-render-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

// Runs the render program with `args` and returns its exit code (-1 when it
// could not be started).
int runRender(const std::vector<std::string>& args) {
    std::string commandLine = std::string("\"") + VANTREL_RENDER_EXE + "\" --no-progress";
    for (const std::string& arg : args) commandLine += " \"" + arg + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// The float WAV header the render command writes: fmt (18 bytes), fact, data.
constexpr long kFloatWavHeaderBytes = 58;

void put(FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 255), file);
}

// A 44.1 kHz 32-bit float WAV of `channels` interleaved channels.
bool writeFloatWav(const std::string& path, const std::vector<float>& samples, int channels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    std::fputs("RIFF", file);
    put(file, 50 + bytes, 4);
    std::fputs("WAVEfmt ", file);
    put(file, 18, 4);
    put(file, 3, 2);
    put(file, channels, 2);
    put(file, 44100, 4);
    put(file, 44100 * 4 * channels, 4);
    put(file, 4 * channels, 2);
    put(file, 32, 2);
    put(file, 0, 2);
    std::fputs("fact", file);
    put(file, 4, 4);
    put(file, bytes / (4 * channels), 4);
    std::fputs("data", file);
    put(file, bytes, 4);
    const bool ok = std::fwrite(samples.data(), sizeof(float), samples.size(), file) == samples.size();
    return std::fclose(file) == 0 && ok;
}

// The samples of a float WAV that the render command wrote.
std::vector<float> readFloatWav(const std::string& path) {
    std::vector<float> samples;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr || std::fseek(file, kFloatWavHeaderBytes, SEEK_SET) != 0) return samples;
    float chunk[4096];
    std::size_t count;
    while ((count = std::fread(chunk, sizeof(float), 4096, file)) > 0)
        samples.insert(samples.end(), chunk, chunk + count);
    std::fclose(file);
    return samples;
}

struct LogLine {
    long long frame;
    float c[kCoefficients];
};

std::vector<LogLine> readLog(const std::string& path) {
    std::vector<LogLine> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        LogLine line{};
        double seconds = 0.0;
        fields >> line.frame >> seconds;
        for (float& value : line.c) fields >> value;
        if (fields) lines.push_back(line);
    }
    return lines;
}

// Samples at which the coefficients moved, from a log of one-frame blocks.
std::vector<int> changes(const std::vector<LogLine>& log) {
    std::vector<int> frames;
    for (std::size_t i = 1; i < log.size(); ++i)
        for (int k = 0; k < kCoefficients; ++k)
            if (log[i].c[k] != log[i - 1].c[k]) {
                frames.push_back(static_cast<int>(log[i - 1].frame));
                break;
            }
    return frames;
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dllPath().empty()) << "VANTREL_DLL is not set";
        // Stereo noise, different in each channel.
        uint32_t state = 2024;
        input.resize(static_cast<std::size_t>(kFrames) * kFileChannels);
        for (float& sample : input) {
            state = state * 1664525u + 1013904223u;
            sample = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        }
        ASSERT_TRUE(writeFloatWav(inPath, input, kFileChannels));
    }
    void TearDown() override {
        DeleteFileA(inPath.c_str());
        DeleteFileA(outPath.c_str());
        DeleteFileA(logPath.c_str());
    }
    int render(std::vector<std::string> options) {
        std::vector<std::string> args = {"--dll", dllPath(), "--block", "1", "--coefficients", logPath};
        // The mono effect hears the mean of the file's two channels.
        if (effectChannels() == 1) args.push_back("--downmix");
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(inPath);
        args.push_back(outPath);
        return runRender(args);
    }

    std::vector<float> input;
    const std::string inPath = tempPath("in.wav");
    const std::string outPath = tempPath("out.wav");
    const std::string logPath = tempPath("coefficients.txt");
};

TEST_F(RenderCommand, OutputIsTheBiquadOfTheLoggedCoefficients) {
    ASSERT_EQ(render({"--tempo", "120", "--rate", "1", "--smoothing", "3"}), 0);
    const std::vector<LogLine> log = readLog(logPath);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(kFrames) + 1);
    const int channels = effectChannels();
    const std::vector<float> output = readFloatWav(outPath);
    ASSERT_EQ(output.size(), static_cast<std::size_t>(kFrames) * channels);

    int mismatches = 0;
    for (int c = 0; c < channels; ++c) {
        vantrel::testsupport::ReferenceBiquad reference;
        for (int i = 0; i < kFrames; ++i) {
            const float* left = &input[static_cast<std::size_t>(i) * kFileChannels];
            // The mono effect hears the mean of the file's two channels.
            const float x = channels == 1 ? (left[0] + left[1]) * 0.5f : left[c];
            const float* k = log[static_cast<std::size_t>(i) + 1].c;
            const double y = reference.step({k[0], k[1], k[2], k[3], k[4]}, x);
            if (output[static_cast<std::size_t>(i) * channels + c] != float(y) && ++mismatches <= 5)
                ADD_FAILURE() << "channel " << c << " frame " << i << ": " << output[i * channels + c] << " vs "
                              << float(y);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct CycleCase {
    std::vector<std::string> options;
    std::vector<int> firstChanges;  // the first samples at which the coefficients jump
};

TEST_F(RenderCommand, CyclesStartWhereTempoAndRatePredict) {
    // With smoothing 0 the coefficients jump at each cycle start. Host tempo:
    // the first block's transport change aligns a cycle to the bar at frame 0
    // (a countdown of 0), so the regular cycles start on frame 1.
    const CycleCase cases[] = {
        {{"--tempo", "120", "--rate", "1"}, {0, 1, 22051}},
        {{"--tempo", "120", "--rate", "2"}, {0, 1, 11026, 22051}},
        {{"--tempo", "128", "--rate", "1"}, {0, 1, 20672}},
        {{"--tempo", "120", "--rate", "infinity"}, {0, 1, 8, 15, 22}},
        // The tempo parameter: no alignment, the first sample starts the first cycle.
        {{"--tempo", "90", "--param-tempo", "120", "--rate", "1"}, {0, 22050}},
    };
    for (const CycleCase& c : cases) {
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--smoothing", "0"});
        ASSERT_EQ(render(options), 0);
        const std::vector<int> found = changes(readLog(logPath));
        ASSERT_GE(found.size(), c.firstChanges.size()) << c.options[1] << " " << c.options.back();
        EXPECT_EQ(std::vector<int>(found.begin(), found.begin() + c.firstChanges.size()), c.firstChanges)
            << c.options[1] << " " << c.options.back();
    }
}

TEST_F(RenderCommand, RefusesWhatItCannotDo) {
    // A wrong command line or path is 2, a render that fails 1.
    EXPECT_EQ(render({"--rate", "7/8"}), 2);
    EXPECT_EQ(runRender({"--dll", tempPath("missing.dll"), inPath, outPath}), 2);
    EXPECT_EQ(runRender({"--dll", dllPath(), tempPath("missing.wav"), outPath}), 2);
    EXPECT_EQ(runRender({"--dll", dllPath(), inPath, tempPath("out.flac")}), 2);  // WAV only here
    const std::string text = tempPath("text.wav");
    FILE* file = std::fopen(text.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not audio\n", file);
    std::fclose(file);
    EXPECT_EQ(runRender({"--dll", dllPath(), text, outPath}), 1);
    DeleteFileA(text.c_str());
}

TEST_F(RenderCommand, CutInputFailsAndLeavesTheOutput) {
    ASSERT_EQ(render({}), 0);
    const std::vector<float> first = readFloatWav(outPath);
    const std::string cut = tempPath("cut.wav");
    ASSERT_TRUE(writeFloatWav(cut, input, kFileChannels));
    // The header still gives every frame; the file holds half of them.
    HANDLE handle = CreateFileA(cut.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    LARGE_INTEGER half;
    half.QuadPart = kFloatWavHeaderBytes + static_cast<LONGLONG>(input.size() * sizeof(float) / 2);
    SetFilePointerEx(handle, half, nullptr, FILE_BEGIN);
    SetEndOfFile(handle);
    CloseHandle(handle);
    EXPECT_EQ(runRender({"--dll", dllPath(), cut, outPath}), 1);
    EXPECT_EQ(readFloatWav(outPath), first);
    DeleteFileA(cut.c_str());
}

}  // namespace
