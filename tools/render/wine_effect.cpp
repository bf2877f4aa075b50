#include "tools/render/wine_effect.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "tools/render/interrupt.h"

namespace vantrel::render {

std::string winePath(const std::string& path) {
    char absolute[PATH_MAX];
    std::string full = realpath(path.c_str(), absolute) != nullptr ? absolute : path;
    for (char& c : full)
        if (c == '/') c = '\\';
    return "Z:" + full;
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= folders.size()) {
        const std::size_t end = folders.find(':', at);
        const std::string folder = folders.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

WineEffect::~WineEffect() {
    stream.reset();
    if (toHelper != nullptr) std::fclose(toHelper);
    if (fromHelper != nullptr) std::fclose(fromHelper);
    if (child > 0) {
        // The helper ends on its closed input; one that hangs is ended.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(child, nullptr, WNOHANG) == child) return;
            usleep(20000);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

bool WineEffect::load(const std::string& helper, const std::string& path, const std::string& shown,
                      std::string& error) {
    name = shown.empty() ? path : shown;
    const std::string wine = findOnPath("wine");
    if (wine.empty()) {
        error = "wine is not installed; a Windows DLL runs under Wine (apt-get install wine), a Linux .so without it";
        return false;
    }
    // Wine writes .update-timestamp into a prefix once it is set up.
    const char* home = std::getenv("HOME");
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string folder = prefix != nullptr ? prefix : std::string(home != nullptr ? home : "") + "/.wine";
    struct stat info {};
    const bool fresh = stat((folder + "/.update-timestamp").c_str(), &info) != 0;
    if (fresh)
        std::fprintf(stderr, "vantrel-render: Wine is setting up %s for its first start; this takes a while\n",
                     folder.c_str());

    int requests[2], answers[2];
    if (pipe(requests) != 0 || pipe(answers) != 0) {
        error = std::string("cannot start Wine: ") + std::strerror(errno);
        return false;
    }
    const std::string dll = winePath(path);
    child = fork();
    if (child == 0) {
        // Its own process group: a Ctrl-C at the terminal reaches the
        // command, which ends the helper itself.
        setpgid(0, 0);
        dup2(requests[0], STDIN_FILENO);
        dup2(answers[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        for (int fd : {requests[0], requests[1], answers[0], answers[1], null}) close(fd);
        setenv("WINEDEBUG", "-all", 0);
        // A new prefix would otherwise offer to install Wine's .NET and
        // browser engines in dialogs; the render needs neither.
        if (fresh) setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        execl(wine.c_str(), "wine", helper.c_str(), "--serve", "--dll", dll.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(requests[0]);
    close(answers[1]);
    if (child < 0) {
        close(requests[1]);
        close(answers[0]);
        error = std::string("cannot start Wine: ") + std::strerror(errno);
        return false;
    }
    fcntl(requests[1], F_SETFD, FD_CLOEXEC);
    fcntl(answers[0], F_SETFD, FD_CLOEXEC);
    toHelper = fdopen(requests[1], "wb");
    fromHelper = fdopen(answers[0], "rb");
    stream = std::make_unique<wire::Stream>(fromHelper, toHelper);
    std::string loadError;
    if (!stream->getString(loadError)) return lost(error);
    if (!loadError.empty()) {
        // The helper names the DLL by its Wine path; the user gave another.
        for (std::size_t at = loadError.find(dll); at != std::string::npos; at = loadError.find(dll, at + name.size()))
            loadError.replace(at, dll.size(), name);
        error = loadError;
        return false;
    }
    return true;
}

bool WineEffect::lost(std::string& error) {
    int status = 0;
    // After an interrupt the helper is ended, not waited for.
    if (!interrupted() && child > 0 && waitpid(child, &status, 0) == child) {
        child = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            error = "Wine could not start the Windows render program";
            return false;
        }
    }
    error = "the Windows render program under Wine stopped while running " + name;
    return false;
}

bool WineEffect::start(const EffectSettings& settings, float* coefficients, std::string& error) {
    block = settings.blockSize;
    if (!stream->putValue(wire::kStart) || !wire::putSettings(*stream, settings) || !stream->flush())
        return lost(error);
    std::string answer;
    if (!stream->getString(answer)) return lost(error);
    if (!answer.empty()) {
        error = answer;
        return false;
    }
    if (!stream->getValue(channelsIn) || !stream->getValue(channelsOut) ||
        !stream->get(coefficients, kLoggedCoefficients * sizeof(float)))
        return lost(error);
    return true;
}

bool WineEffect::process(const float* const* in, float* const* out, int32_t frames, float* coefficients,
                         std::string& error) {
    const std::size_t bytes = static_cast<std::size_t>(frames) * sizeof(float);
    if (!stream->putValue(wire::kProcess) || !stream->putValue(frames)) return lost(error);
    for (int32_t c = 0; c < channelsIn; ++c)
        if (!stream->put(in[c], bytes)) return lost(error);
    if (!stream->flush()) return lost(error);
    std::string answer;
    if (!stream->getString(answer)) return lost(error);
    if (!answer.empty()) {
        error = answer;
        return false;
    }
    for (int32_t c = 0; c < channelsOut; ++c)
        if (!stream->get(out[c], bytes)) return lost(error);
    const std::size_t blocks = (static_cast<std::size_t>(frames) + block - 1) / block;
    if (!stream->get(coefficients, blocks * kLoggedCoefficients * sizeof(float))) return lost(error);
    return true;
}

void WineEffect::stop() {
    if (stream != nullptr) {
        stream->putValue(wire::kStop);
        stream->flush();
    }
}

}  // namespace vantrel::render
