// The runner of a shipped library (VANTREL_DLL): a DLL under Wine, natively
// a Linux shared object, loaded by the test host; its editor opened in a
// real host window.
#include <cstdio>
#include <memory>

#include "tests/support/plugin_session.h"
#include "tools/screenshot/host_window.h"
#include "tools/testhost/test_host.h"

namespace vantrel::testsupport {

namespace {

// One host window for the whole run: showing a new window takes Wine a
// noticeable time.
hostwindow::HostWindow& hostWindow() {
    static hostwindow::HostWindow window(483, 354, "plug-in session");
    return window;
}

class LibrarySession : public PluginSession {
public:
    LibrarySession() {
        loaded = host.load();
        if (!loaded) std::fprintf(stderr, "%s\n", host.error().c_str());
    }
    ~LibrarySession() override { close(); }

    AEffect* open(const HostAnswers& answers) override {
        close();
        if (!loaded) return nullptr;
        host.versionAnswer = answers.version;
        host.canDoAnswers.clear();
        host.canDoDefault = answers.canDo;
        host.tempoAtAnswer = answers.tempoAt;
        host.timeInfo = answers.timeInfo;
        host.clearCalls();
        effect_ = host.open();
        return effect_;
    }
    VstIntPtr close() override {
        const VstIntPtr answer = host.close();
        effect_ = nullptr;
        hostwindow::HostWindow::pump();
        return answer;
    }
    std::vector<SessionCall> calls() const override {
        std::vector<SessionCall> out;
        for (const testhost::HostCall& call : host.calls())
            out.push_back({call.opcode, call.effect != nullptr, call.index, call.value, call.ptr != nullptr, call.opt,
                           call.text});
        return out;
    }
    void* parentWindow() override { return hostWindow().handle(); }
    std::string kind() const override { return testhost::dllKindFromEnv(); }

private:
    testhost::TestHost host;
    bool loaded = false;
};

}  // namespace

std::unique_ptr<PluginSession> makeSession() { return std::make_unique<LibrarySession>(); }

}  // namespace vantrel::testsupport
