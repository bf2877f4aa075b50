// vantrel-render: a small VST 2 host that renders audio files through an
// effect library, the way a sequencer plays a track. It reads and writes the
// files itself (audio_file.h), checks the whole command line and every path
// before it reads any audio, and hosts the plug-in in this process (a Linux
// library natively, a DLL on Windows) or, for a DLL on Linux, through the
// Windows build of this program under Wine (WineEffect).
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/sync_rate_table.h"
#include "vantrel_version.h"
#include "tools/common/library_format.h"
#include "tools/render/audio_file.h"
#include "tools/render/effect_wire.h"
#include "tools/render/interrupt.h"
#include "tools/render/local_effect.h"
#include "tools/render/render_file.h"
#include "tools/render/render_options.h"
#ifndef _WIN32
#include "tools/render/wine_effect.h"
#endif

namespace fs = std::filesystem;
using namespace vantrel::render;
using vantrel::common::LibraryFormat;

namespace {

constexpr int kUsageError = 2;
constexpr int kRenderFailed = 1;
constexpr int kInterrupted = 130;

// A wrong command line or path: said, and nothing is rendered.
struct UsageError {
    std::string message;
};

std::string programFolder() {
#ifdef _WIN32
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
#else
    char path[4096] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) < 0) return ".";
#endif
    return fs::path(path).parent_path().string();
}

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The plug-in to load and how.
struct Plugin {
    std::string path;
    std::string helper;  // the Windows program under Wine, "" to load it here
};

#ifdef _WIN32
constexpr const char* kDefaultSuffix = ".dll";
#else
constexpr const char* kDefaultSuffix = ".so";
#endif

// The default plug-in: beside this program (as packaged), in the build tree
// it was built in, then in the usual plug-in folders.
std::string defaultPlugin(bool mono) {
    const std::string name = std::string(mono ? "vantrel-mono" : "vantrel-stereo") + kDefaultSuffix;
    const fs::path here = programFolder();
    const fs::path built = here / ".." / ".." / "plugins" / "vst2" / name;
    std::vector<fs::path> candidates = {here / name, built};
#ifdef _WIN32
    // The installer's default VST 2 folder of this program's width.
    if (const char* programs = std::getenv("ProgramFiles"))
        candidates.push_back(fs::path(programs) / "VSTPlugins" / name);
#else
    if (const char* home = std::getenv("HOME")) candidates.push_back(fs::path(home) / ".vst" / name);
    candidates.push_back(fs::path("/usr/local/lib/vst") / name);
    candidates.push_back(fs::path("/usr/lib/vst") / name);
#endif
    for (const fs::path& candidate : candidates)
        if (isFile(candidate.string())) return candidate.lexically_normal().string();
#ifdef _WIN32
    throw UsageError{"no plug-in found: " + name + " is neither beside this program, in " +
                     built.lexically_normal().string() + " nor in the VSTPlugins folder; name one with --dll"};
#else
    throw UsageError{"no plug-in built yet: " + built.lexically_normal().string() +
                     " is missing (build it: scripts/build.sh native), or name one with --dll"};
#endif
}

Plugin choosePlugin(const RenderOptions& options) {
    Plugin plugin;
    plugin.path = options.dllPath.empty() ? defaultPlugin(options.mono) : options.dllPath;
    const std::string& shown = plugin.path;
    std::error_code error;
    if (!fs::exists(shown, error)) throw UsageError{shown + " does not exist"};
    if (!isFile(shown)) throw UsageError{shown + " is not a readable file"};
    const LibraryFormat format = vantrel::common::readLibraryFormat(shown);
    switch (format) {
        case LibraryFormat::NotALibrary:
            throw UsageError{shown + " is not a plug-in library"};
        case LibraryFormat::WindowsOther:
            throw UsageError{shown + " is a Windows library for a processor other than x86 or x86-64"};
#ifdef _WIN32
        case LibraryFormat::Linux32:
        case LibraryFormat::Linux64:
            throw UsageError{shown + " is a Linux library; this Windows program loads DLLs"};
        default:
            return plugin;
#else
        case LibraryFormat::Windows32:
        case LibraryFormat::Windows64: {
            const char* build = format == LibraryFormat::Windows32 ? "win32" : "win64";
            const fs::path helper =
                (fs::path(programFolder()) / ".." / ".." / ".." / build / "tools" / "render" / "vantrel-render.exe")
                    .lexically_normal();
            if (!isFile(helper.string()))
                throw UsageError{"no Windows render program for " + shown + " at " + helper.string() +
                                 " (build it: scripts/build.sh " + build + ")"};
            plugin.helper = helper.string();
            return plugin;
        }
        default:
            return plugin;
#endif
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

void checkInput(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) throw UsageError{path + " does not exist"};
    if (fs::is_directory(status))
        throw UsageError{path + " is a folder, not an audio file (--out-dir renders into one)"};
#ifndef _WIN32
    if (access(path.c_str(), R_OK) != 0) throw UsageError{path + " cannot be read (no permission)"};
#endif
}

// An output is no input, no other output and no folder, its folder exists
// and takes files, and --no-clobber keeps an existing file.
void checkOutput(const std::string& path, const std::vector<std::string>& inputs, const std::string& plugin,
                 bool noClobber) {
    for (const std::string& input : inputs)
        if (sameFile(path, input)) throw UsageError{path + " is an input; the output must be another file"};
    if (sameFile(path, plugin)) throw UsageError{path + " is an input; the output must be another file"};
    std::error_code error;
    if (fs::is_directory(path, error)) throw UsageError{path + " is a folder; name the output file"};
    const std::string folder = folderOf(path);
    if (!fs::is_directory(folder, error))
        throw UsageError{"cannot write " + path + ": the folder " + folder + " does not exist"};
#ifndef _WIN32
    if (access(folder.c_str(), W_OK) != 0) throw UsageError{"cannot write " + path + ": no permission in " + folder};
#endif
    if (noClobber && fs::exists(path, error)) throw UsageError{path + " exists (--no-clobber)"};
}

std::vector<RenderJob> planJobs(const RenderOptions& options, const Plugin& plugin) {
    std::vector<RenderJob> jobs;
    std::vector<std::string> inputs;
    if (!options.outDir.empty()) {
        std::error_code error;
        if (!fs::is_directory(options.outDir, error)) throw UsageError{options.outDir + " is not a folder"};
        inputs = options.files;
        for (const std::string& input : inputs)
            jobs.push_back({input, (fs::path(options.outDir) / fs::path(input).filename()).string(), {}, ""});
    } else {
        inputs = {options.files[0]};
        jobs.push_back({options.files[0], options.files[1], {}, options.coefficientsPath});
    }
    if (!options.coefficientsPath.empty() && jobs.size() != 1) throw UsageError{"--coefficients takes one input"};
    for (const std::string& input : inputs) checkInput(input);
    std::vector<std::string> outputs;
    for (const RenderJob& job : jobs) outputs.push_back(job.output);
    if (!options.coefficientsPath.empty()) outputs.push_back(options.coefficientsPath);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        checkOutput(outputs[i], inputs, plugin.path, options.noClobber);
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i], outputs[j])) throw UsageError{outputs[i] + " is named twice as an output"};
    }
    for (RenderJob& job : jobs) {
        std::string error;
        if (!outputFormatFor(job.output, job.format, error)) throw UsageError{error};
    }
    return jobs;
}

int listRates() {
    std::printf("%-10s %s\n", "rate", "cycles per beat");
    for (const vantrel::SyncRate& rate : vantrel::kSyncRates)
        std::printf("%-10s %.9g\n", rate.label, static_cast<double>(rate.factor));
    return 0;
}

std::unique_ptr<Effect> loadEffect(const Plugin& plugin, std::string& error) {
#ifndef _WIN32
    if (!plugin.helper.empty()) {
        auto effect = std::make_unique<WineEffect>();
        if (!effect->load(plugin.helper, plugin.path, plugin.path, error)) return nullptr;
        return effect;
    }
#endif
    // A path without a folder would send the system loader to its search path.
    auto effect = std::make_unique<LocalEffect>();
    if (!effect->load(fs::absolute(plugin.path).string(), plugin.path, error)) return nullptr;
    return effect;
}

int run(RenderOptions options) {
    if (options.help) {
        std::fputs(renderUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vantrel-render %s\n", VANTREL_VERSION_TEXT);
        return 0;
    }
    if (options.serve) return vantrel::render::wire::serveEffect(options.dllPath);
    if (options.listRates) return listRates();

    catchInterrupts();
    const Plugin plugin = choosePlugin(options);
    const std::vector<RenderJob> jobs = planJobs(options, plugin);

    // Without --seed a fresh one, as a host's clock would give, said at the end.
    const bool drawnSeed = !options.effect.setSeed;
    if (drawnSeed) {
        std::random_device random;
        options.effect.seed = (static_cast<uint64_t>(random()) << 32) | random();
        options.effect.setSeed = true;
    }
#ifdef _WIN32
    const bool terminal = _isatty(_fileno(stderr)) != 0;
#else
    const bool terminal = isatty(STDERR_FILENO) != 0;
#endif
    if (options.progress == RenderOptions::Progress::Automatic && !terminal)
        options.progress = RenderOptions::Progress::Never;

    std::string error;
    std::unique_ptr<Effect> effect = loadEffect(plugin, error);
    if (effect == nullptr) {
        if (interrupted()) {
            say("interrupted; nothing was rendered");
            return kInterrupted;
        }
        say(error);
        return kRenderFailed;
    }
    std::vector<std::string> failed;
    std::size_t rendered = 0;
    for (const RenderJob& job : jobs) {
        const Outcome outcome = renderFile(*effect, plugin.path, options, job);
        if (outcome == Outcome::Interrupted) {
            if (rendered > 0) say(std::to_string(rendered) + " files were rendered before it");
            return kInterrupted;
        }
        if (outcome == Outcome::Failed) {
            failed.push_back(job.input);
            continue;
        }
        ++rendered;
        if (!options.outDir.empty()) say(job.input + " -> " + job.output);
    }
    if (!options.outDir.empty()) {
        if (failed.empty()) {
            say("rendered all " + std::to_string(rendered) + " files into " + options.outDir);
        } else {
            std::string names;
            for (const std::string& name : failed) names += (names.empty() ? "" : " ") + name;
            say("rendered " + std::to_string(rendered) + " of " + std::to_string(jobs.size()) + " files into " +
                options.outDir + "; failed: " + names);
        }
    }
    if (drawnSeed && rendered > 0)
        say("seed " + std::to_string(options.effect.seed) + " (--seed " + std::to_string(options.effect.seed) +
            " renders the same again)");
    return failed.empty() ? 0 : kRenderFailed;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end in \n alone, as callers on both systems expect.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const ParseResult parsed = parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        say(parsed.error);
        return kUsageError;
    }
    try {
        return run(parsed.options);
    } catch (const UsageError& error) {
        say(error.message);
        return kUsageError;
    }
}
