// The Windows runner of the table: the shipped DLL (VANTREL_DLL) loaded by
// the scripted test host, its editor opened in a real host window.
#include <memory>

#include "plugin_session.h"
#include "tools/screenshot/host_window.h"
#include "tools/testhost/TestHost.h"

namespace hostile {

namespace {

// One host window for the whole run: showing a new window takes Wine a
// noticeable time.
vantrel::hostwindow::HostWindow& hostWindow() {
    static vantrel::hostwindow::HostWindow window(483, 354, "hostile input");
    return window;
}

class DllSession : public PluginSession {
public:
    DllSession() { loaded = host.load(); }
    ~DllSession() override { close(); }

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
    void close() override {
        host.close();
        effect_ = nullptr;
        vantrel::hostwindow::HostWindow::pump();
    }
    int hostCalls() const override { return int(host.calls().size()); }
    int hostCalls(VstInt32 opcode) const override { return int(host.callsWithOpcode(opcode).size()); }
    void* parentWindow() override { return hostWindow().handle(); }
    std::string kind() const override { return vantrel::testhost::dllKindFromEnv(); }

private:
    vantrel::testhost::TestHost host;
    bool loaded = false;
};

}  // namespace

std::unique_ptr<PluginSession> makeSession() { return std::make_unique<DllSession>(); }

}  // namespace hostile
