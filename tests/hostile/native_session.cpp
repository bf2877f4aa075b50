// The native runner of the table: the plug-in built through its entry
// point, under a host callback that answers as the case asks.
#include <map>
#include <memory>

#include "plugins/vst2/BuildVariant.h"
#include "plugins/vst2/entry.h"
#include "plugin_session.h"

namespace hostile {

namespace {

class NativeSession : public PluginSession {
public:
    ~NativeSession() override {
        close();
        if (current == this) current = nullptr;
    }

    AEffect* open(const HostAnswers& given) override {
        close();
        answers = given;
        calls.clear();
        current = this;
        effect_ = vantrelMain(&NativeSession::callback);
        return effect_;
    }
    void close() override {
        if (effect_) dispatch(effClose);
        effect_ = nullptr;
    }
    int hostCalls() const override {
        int n = 0;
        for (const auto& [opcode, count] : calls) n += count;
        return n;
    }
    int hostCalls(VstInt32 opcode) const override {
        auto it = calls.find(opcode);
        return it == calls.end() ? 0 : it->second;
    }
    void* parentWindow() override { return &window; }  // the headless editor needs none
    std::string kind() const override { return kBuild.numChannels == 2 ? "stereo" : "mono"; }

private:
    static VstIntPtr VSTCALLBACK callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
        NativeSession* s = current;
        if (!s) return 0;
        ++s->calls[opcode];
        switch (opcode) {
            case audioMasterVersion: return s->answers.version;
            case audioMasterCanDo: return s->answers.canDo;
            case audioMasterTempoAt: return s->answers.tempoAt;
            case audioMasterGetTime: return reinterpret_cast<VstIntPtr>(s->answers.timeInfo);
            default: return 0;
        }
    }

    static inline NativeSession* current = nullptr;
    HostAnswers answers;
    std::map<VstInt32, int> calls;
    int window = 0;
};

}  // namespace

std::unique_ptr<PluginSession> makeSession() { return std::make_unique<NativeSession>(); }

}  // namespace hostile
