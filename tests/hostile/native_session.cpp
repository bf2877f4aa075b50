// The native runner of the table: the plug-in built through its entry
// point, under a host callback that answers as the case asks.
#include <memory>

#include "plugins/vst2/BuildVariant.h"
#include "tests/support/scripted_host.h"
#include "plugin_session.h"

namespace hostile {

namespace {

class NativeSession : public PluginSession {
public:
    ~NativeSession() override { close(); }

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
    void close() override {
        if (effect_) dispatch(effClose);
        effect_ = nullptr;
    }
    int hostCalls() const override { return host.totalCalls(); }
    int hostCalls(VstInt32 opcode) const override { return host.countOf(opcode); }
    void* parentWindow() override { return &window; }  // the headless editor needs none
    std::string kind() const override { return kBuild.numChannels == 2 ? "stereo" : "mono"; }

private:
    vantrel::testsupport::ScriptedHost host;
    int window = 0;
};

}  // namespace

std::unique_ptr<PluginSession> makeSession() { return std::make_unique<NativeSession>(); }

}  // namespace hostile
