// The scripted host: the host callback and its routing, and the
// dispatcher and record entries.
#include "tools/testhost/test_host.h"

#include <cstdlib>
#include <cstring>

namespace vantrel::testhost {

namespace {

// The callback is a plain function: it finds its host by the record, or,
// while a main call is still building the record, by the host making it.
std::mutex registryMutex;
std::map<AEffect*, TestHost*> hostsByEffect;
TestHost* hostInMain = nullptr;

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void fillSentinel(void* buffer, std::size_t bytes) { std::memset(buffer, kSentinel, bytes); }

}  // namespace

std::string dllPathFromEnv() { return envOrEmpty("VANTREL_DLL"); }
std::string dllKindFromEnv() { return envOrEmpty("VANTREL_DLL_KIND"); }

AudioBuffers::AudioBuffers(int channels, int frames)
    : in(channels, std::vector<float>(frames, 0.0f)), out(channels, std::vector<float>(frames, 0.0f)) {
    for (int c = 0; c < channels; ++c) {
        inPtr.push_back(in[c].data());
        outPtr.push_back(out[c].data());
    }
}

TestHost::TestHost() = default;

TestHost::~TestHost() { close(); }

bool TestHost::load(const std::string& path) {
    if (path.empty()) {
        error_ = "no DLL path (set VANTREL_DLL)";
        return false;
    }
    if (!library_.load(path)) {
        error_ = library_.error();
        return false;
    }
    main_ = library_.entry();
    return true;
}

AEffect* TestHost::open() {
    if (!main_) {
        error_ = "no library loaded";
        return nullptr;
    }
    close();
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        hostInMain = this;
    }
    AEffect* effect = main_(&TestHost::callback);
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        hostInMain = nullptr;
        if (effect) hostsByEffect[effect] = this;
    }
    effect_ = effect;
    if (!effect) error_ = "main returned null";
    return effect;
}

VstIntPtr TestHost::close() {
    if (!effect_) return 0;
    VstIntPtr result = effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    std::lock_guard<std::mutex> lock(registryMutex);
    hostsByEffect.erase(effect_);
    effect_ = nullptr;
    return result;
}

VstIntPtr VSTCALLBACK TestHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                         float opt) {
    TestHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto found = effect ? hostsByEffect.find(effect) : hostsByEffect.end();
        host = found != hostsByEffect.end() ? found->second : hostInMain;
    }
    return host ? host->answer(effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr TestHost::answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    HostCall call;
    call.effect = effect;
    call.opcode = opcode;
    call.index = index;
    call.value = value;
    call.ptr = ptr;
    call.opt = opt;
    switch (opcode) {
        case audioMasterVersion:
            call.answer = versionAnswer;
            break;
        case audioMasterCanDo: {
            if (ptr) call.text = static_cast<const char*>(ptr);
            auto found = canDoAnswers.find(call.text);
            call.answer = found != canDoAnswers.end() ? found->second : canDoDefault;
            break;
        }
        case audioMasterTempoAt:
            call.answer = tempoAtAnswer;
            break;
        case audioMasterGetTime:
            call.answer = reinterpret_cast<VstIntPtr>(timeInfo);
            break;
        default:
            call.answer = 0;
            break;
    }
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.push_back(call);
    return call.answer;
}

std::vector<HostCall> TestHost::calls() const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    return calls_;
}

std::vector<HostCall> TestHost::callsWithOpcode(VstInt32 opcode) const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    std::vector<HostCall> matching;
    for (const HostCall& call : calls_)
        if (call.opcode == opcode) matching.push_back(call);
    return matching;
}

void TestHost::clearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.clear();
}

VstIntPtr TestHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

TextAnswer TestHost::text(VstInt32 opcode, VstInt32 index) {
    char buffer[kTextBufferBytes];
    fillSentinel(buffer, sizeof buffer);
    TextAnswer answer;
    answer.result = dispatch(opcode, index, 0, buffer, 0.0f);
    const void* nul = std::memchr(buffer, 0, sizeof buffer);
    answer.terminated = nul != nullptr;
    answer.text.assign(buffer, nul ? static_cast<const char*>(nul) - buffer : sizeof buffer);
    for (std::size_t i = sizeof buffer; i > 0; --i) {
        if (static_cast<unsigned char>(buffer[i - 1]) != kSentinel) {
            answer.bytesTouched = i;
            break;
        }
    }
    return answer;
}

PinAnswer TestHost::pin(VstInt32 opcode, VstInt32 index) {
    PinAnswer answer;
    fillSentinel(&answer.pin, sizeof answer.pin);
    answer.result = dispatch(opcode, index, 0, &answer.pin, 0.0f);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&answer.pin);
    answer.untouched = true;
    for (std::size_t i = 0; i < sizeof answer.pin; ++i)
        if (bytes[i] != kSentinel) answer.untouched = false;
    return answer;
}

VstIntPtr TestHost::canDo(const std::string& capability) {
    std::vector<char> text(capability.begin(), capability.end());
    text.push_back('\0');
    return dispatch(effCanDo, 0, 0, text.data(), 0.0f);
}

void TestHost::setProgramName(const std::string& name) {
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    dispatch(effSetProgramName, 0, 0, text.data(), 0.0f);
}

void TestHost::setSampleRate(float rate) { dispatch(effSetSampleRate, 0, 0, nullptr, rate); }
void TestHost::setBlockSize(VstIntPtr frames) { dispatch(effSetBlockSize, 0, frames, nullptr, 0.0f); }
void TestHost::mainsChanged(bool on) { dispatch(effMainsChanged, 0, on ? 1 : 0, nullptr, 0.0f); }

VstIntPtr TestHost::editGetRect(ERect** rect) {
    *rect = nullptr;
    return dispatch(effEditGetRect, 0, 0, rect, 0.0f);
}
VstIntPtr TestHost::editOpen(void* parentWindow) { return dispatch(effEditOpen, 0, 0, parentWindow, 0.0f); }
VstIntPtr TestHost::editIdle() { return dispatch(effEditIdle, 0, 0, nullptr, 0.0f); }
VstIntPtr TestHost::editClose() { return dispatch(effEditClose, 0, 0, nullptr, 0.0f); }

void TestHost::process(float** inputs, float** outputs, VstInt32 frames) {
    effect_->process(effect_, inputs, outputs, frames);
}
void TestHost::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
    effect_->processReplacing(effect_, inputs, outputs, frames);
}
void TestHost::setParameter(VstInt32 index, float value) { effect_->setParameter(effect_, index, value); }
float TestHost::getParameter(VstInt32 index) { return effect_->getParameter(effect_, index); }

}  // namespace vantrel::testhost
