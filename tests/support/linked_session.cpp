// The runner of the linked adaptor: the plug-in built through its entry
// point, under the scripted host answering as the test asks.
#include <memory>

#include "plugins/vst2/build_variant.h"
#include "tests/support/plugin_session.h"
#include "tests/support/scripted_host.h"

namespace vantrel::testsupport {

namespace {

class LinkedSession : public PluginSession {
public:
    ~LinkedSession() override { close(); }

    AEffect* open(const HostAnswers& given) override {
        close();
        host.version = given.version;
        host.clearCanDo();
        host.canDoDefault = given.canDo;
        host.tempoAt = given.tempoAt;
        host.timeAnswer = given.timeInfo;
        host.clearCalls();
        effect_ = host.create();
        return effect_;
    }
    VstIntPtr close() override {
        const VstIntPtr answer = effect_ ? dispatch(effClose) : 0;
        effect_ = nullptr;
        return answer;
    }
    std::vector<SessionCall> calls() const override { return host.calls; }
    void* parentWindow() override { return &window; }  // the headless editor needs none
    std::string kind() const override { return kBuild.numChannels == 2 ? "stereo" : "mono"; }

private:
    ScriptedHost host;
    int window = 0;
};

}  // namespace

std::unique_ptr<PluginSession> makeSession() { return std::make_unique<LinkedSession>(); }

}  // namespace vantrel::testsupport
