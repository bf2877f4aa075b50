#include "tests/vst3/vst3_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tools/common/plugin_library.h"

namespace vantrel::vst3test {

using namespace vst3;
namespace loader = vantrel::common::system_loader;

std::string modulePath() {
    const char* path = std::getenv("VANTREL_VST3_MODULE");
    return path ? path : "";
}

bool Module::load(const std::string& path) {
    unload();
    handle = loader::open(path, error_);
    if (!handle) return false;
    auto getFactory = reinterpret_cast<GetFactoryProc>(loader::symbol(handle, kGetFactoryName));
#if defined(_WIN32)
    auto enter = reinterpret_cast<InitDllProc>(loader::symbol(handle, kInitDllName));
    if (!getFactory || !enter || !enter()) {
#else
    auto enter = reinterpret_cast<ModuleEntryProc>(loader::symbol(handle, kModuleEntryName));
    if (!getFactory || !enter || !enter(handle)) {
#endif
        error_ = "no GetPluginFactory, or the module's entry failed";
        loader::close(handle);
        handle = nullptr;
        return false;
    }
    factory_ = getFactory();
    if (!factory_) error_ = "GetPluginFactory gave no factory";
    return factory_ != nullptr;
}

void Module::unload() {
    if (!handle) return;
    if (factory_) factory_->release();
    factory_ = nullptr;
#if defined(_WIN32)
    auto leave = reinterpret_cast<ExitDllProc>(loader::symbol(handle, kExitDllName));
#else
    auto leave = reinterpret_cast<ModuleExitProc>(loader::symbol(handle, kModuleExitName));
#endif
    if (leave) leave();
    loader::close(handle);
    handle = nullptr;
}

Module& Module::shared() {
    static Module* module = [] {
        auto* m = new Module;
        m->load(modulePath());
        return m;
    }();
    return *module;
}

uint32_t referenceCount(FUnknown* object) {
    object->addRef();
    return object->release();
}

namespace {

template <typename T>
TResult answer(T* self, const TUID iid, void** obj) {
    if (sameUid(iid, FUnknown::kIid) || sameUid(iid, T::kIid)) {
        *obj = self;
        self->addRef();
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

}  // namespace

TResult MemoryStream::queryInterface(const TUID iid, void** obj) { return answer<IBStream>(this, iid, obj); }

TResult MemoryStream::read(void* buffer, int32_t numBytes, int32_t* numBytesRead) {
    if (numBytesRead) *numBytesRead = 0;
    if (numBytes < 0 || !buffer) return kInvalidArgument;
    if (at >= failAt) return kInternalError;
    std::size_t n = std::min({std::size_t(numBytes), chunk, bytes.size() - std::min(at, bytes.size())});
    n = std::min(n, failAt - at);
    if (n > 0) std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    if (numBytesRead) *numBytesRead = int32_t(n);
    return kResultOk;
}

TResult MemoryStream::write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
    if (numBytesWritten) *numBytesWritten = 0;
    if (numBytes < 0 || !buffer) return kInvalidArgument;
    if (at >= failAt) return kInternalError;
    const std::size_t n = std::min({std::size_t(numBytes), chunk, failAt - at});
    if (bytes.size() < at + n) bytes.resize(at + n);
    if (n > 0) std::memcpy(bytes.data() + at, buffer, n);
    at += n;
    if (numBytesWritten) *numBytesWritten = int32_t(n);
    return kResultOk;
}

TResult MemoryStream::seek(int64_t pos, int32_t mode, int64_t* result) {
    const int64_t base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? int64_t(at) : int64_t(bytes.size());
    if (base + pos < 0) return kInvalidArgument;
    at = std::size_t(base + pos);
    if (result) *result = int64_t(at);
    return kResultOk;
}

TResult MemoryStream::tell(int64_t* pos) {
    if (!pos) return kInvalidArgument;
    *pos = int64_t(at);
    return kResultOk;
}

TResult ValueQueue::queryInterface(const TUID iid, void** obj) { return answer<IParamValueQueue>(this, iid, obj); }

TResult ValueQueue::getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) {
    if (index < 0 || index >= int32_t(points.size())) return kInvalidArgument;
    sampleOffset = points[std::size_t(index)].offset;
    value = points[std::size_t(index)].value;
    return kResultOk;
}

TResult ValueQueue::addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) {
    index = int32_t(points.size());
    points.push_back({sampleOffset, value});
    return kResultOk;
}

TResult ParameterChanges::queryInterface(const TUID iid, void** obj) {
    return answer<IParameterChanges>(this, iid, obj);
}

IParamValueQueue* ParameterChanges::getParameterData(int32_t index) {
    return index >= 0 && index < int32_t(queues.size()) ? &queues[std::size_t(index)] : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32_t& index) {
    for (std::size_t i = 0; i < queues.size(); ++i) {
        if (queues[i].id == id) {
            index = int32_t(i);
            return &queues[i];
        }
    }
    // No room: as a host whose list is full (the pointers handed out stay valid).
    if (queues.size() == queues.capacity()) return nullptr;
    index = int32_t(queues.size());
    queues.emplace_back(id);
    return &queues.back();
}

void ParameterChanges::add(ParamID id, int32_t offset, double value) {
    int32_t index = 0;
    if (IParamValueQueue* queue = addParameterData(id, index)) queue->addPoint(offset, value, index);
}

const ValueQueue* ParameterChanges::find(ParamID id) const {
    for (const ValueQueue& q : queues) {
        if (q.id == id) return &q;
    }
    return nullptr;
}

TResult ComponentHandler::queryInterface(const TUID iid, void** obj) {
    return answer<IComponentHandler>(this, iid, obj);
}
TResult ComponentHandler::beginEdit(ParamID id) {
    calls.push_back({'b', id, 0.0});
    return kResultOk;
}
TResult ComponentHandler::performEdit(ParamID id, ParamValue value) {
    calls.push_back({'p', id, value});
    return kResultOk;
}
TResult ComponentHandler::endEdit(ParamID id) {
    calls.push_back({'e', id, 0.0});
    return kResultOk;
}
TResult ComponentHandler::restartComponent(int32_t flags) {
    calls.push_back({'r', 0, double(flags)});
    return kResultOk;
}

ProcessContext playingContext(double sampleRate, double bpm, double quarters, double barStart) {
    ProcessContext c{};
    c.state = ProcessContext::kPlaying | ProcessContext::kProjectTimeMusicValid | ProcessContext::kTempoValid |
              ProcessContext::kBarPositionValid | ProcessContext::kTimeSigValid;
    c.sampleRate = sampleRate;
    c.projectTimeSamples = TSamples(quarters * 60.0 / bpm * sampleRate);
    c.projectTimeMusic = quarters;
    c.barPositionMusic = barStart;
    c.tempo = bpm;
    c.timeSigNumerator = 4;
    c.timeSigDenominator = 4;
    return c;
}

Instance::Instance(const Uid& classId, IPluginFactory* factory) {
    if (!factory) factory = Module::shared().factory();
    if (!factory) return;
    void* obj = nullptr;
    if (factory->createInstance(classId.bytes, IComponent::kIid.bytes, &obj) != kResultOk || !obj) return;
    component = static_cast<IComponent*>(obj);
    if (component->initialize(nullptr) != kResultOk) return;
    processor = ask<IAudioProcessor>(component);
    controller = ask<IEditController>(component);
    if (!controller) {
        // A separate controller class, as a host creates one.
        TUID cid;
        if (component->getControllerClassId(cid) == kResultOk &&
            factory->createInstance(cid, IEditController::kIid.bytes, &obj) == kResultOk && obj) {
            controller = static_cast<IEditController*>(obj);
            separateController = true;
            controller->initialize(nullptr);
        }
    }
}

Instance::~Instance() {
    stop();
    if (controller) {
        controller->setComponentHandler(nullptr);
        if (separateController) controller->terminate();
        controller->release();
    }
    if (processor) processor->release();
    if (component) {
        component->terminate();
        component->release();
    }
}

bool Instance::start(double sampleRate, int32_t maxBlock) {
    if (!ok()) return false;
    ProcessSetup setup{kRealtime, kSample32, maxBlock, sampleRate};
    if (processor->setupProcessing(setup) != kResultOk) return false;
    if (component->setActive(1) != kResultOk) return false;
    processing = processor->setProcessing(1) == kResultOk;
    return processing;
}

void Instance::stop() {
    if (!processing) return;
    processor->setProcessing(0);
    component->setActive(0);
    processing = false;
}

TResult Instance::process(float** inputs, float** outputs, int32_t channels, int32_t frames, ParameterChanges* in,
                          ParameterChanges* out, ProcessContext* context) {
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    inBus.numChannels = inputs ? channels : 0;
    inBus.channelBuffers32 = inputs;
    outBus.numChannels = outputs ? channels : 0;
    outBus.channelBuffers32 = outputs;
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = in;
    data.outputParameterChanges = out;
    data.processContext = context;
    return processor->process(data);
}

void Instance::setValue(ParamID id, double normalized) {
    controller->setParamNormalized(id, normalized);
    ParameterChanges changes;
    changes.add(id, 0, normalized);
    process(nullptr, nullptr, 0, 0, &changes, nullptr, nullptr);
}

}  // namespace vantrel::vst3test
