// A VST 3 host for the tests: loads the shipped module (dlopen on Linux,
// LoadLibrary under Wine) through its exports, and gives the tests the host
// side of the interface: byte streams, parameter change lists in and out, a
// component handler, and instances driven block by block with a context.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vst3/vst3.h"

namespace vantrel::vst3test {

// The module file under test: VANTREL_VST3_MODULE from the environment.
std::string modulePath();

// The module, loaded and entered (ModuleEntry / InitDll) by load(), left
// (ModuleExit / ExitDll) and unloaded by unload().
class Module {
public:
    Module() = default;
    ~Module() { unload(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool load(const std::string& path);
    void unload();
    vst3::IPluginFactory* factory() const { return factory_; }
    const std::string& error() const { return error_; }
    // The module of the test program, loaded once.
    static Module& shared();

private:
    void* handle = nullptr;
    vst3::IPluginFactory* factory_ = nullptr;
    std::string error_;
};

// A queryInterface result held as a reference of its own.
template <typename T>
T* ask(vst3::FUnknown* object) {
    void* obj = nullptr;
    if (!object || object->queryInterface(T::kIid.bytes, &obj) != vst3::kResultOk) return nullptr;
    return static_cast<T*>(obj);
}

// The reference count an object has now (addRef then release, as a probe).
uint32_t referenceCount(vst3::FUnknown* object);

// An in-memory stream; reads hand out at most `chunk` bytes a call and fail
// from byte `failAt` on; writes take at most `chunk` bytes a call and fail
// from byte `failAt` on.
class MemoryStream final : public vst3::IBStream {
public:
    explicit MemoryStream(std::vector<uint8_t> data = {}, std::size_t chunk = SIZE_MAX, std::size_t failAt = SIZE_MAX)
        : bytes(std::move(data)), chunk(chunk), failAt(failAt) {}
    vst3::TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    uint32_t VST3_CALL addRef() override { return ++refs; }
    uint32_t VST3_CALL release() override { return --refs; }
    vst3::TResult VST3_CALL read(void* buffer, int32_t numBytes, int32_t* numBytesRead) override;
    vst3::TResult VST3_CALL write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) override;
    vst3::TResult VST3_CALL seek(int64_t pos, int32_t mode, int64_t* result) override;
    vst3::TResult VST3_CALL tell(int64_t* pos) override;

    std::vector<uint8_t> bytes;
    std::size_t at = 0;
    std::size_t chunk;
    std::size_t failAt;
    std::atomic<uint32_t> refs{1};
};

// One parameter's points in a block.
class ValueQueue final : public vst3::IParamValueQueue {
public:
    explicit ValueQueue(vst3::ParamID id) : id(id) {}
    vst3::TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    uint32_t VST3_CALL addRef() override { return 1; }
    uint32_t VST3_CALL release() override { return 1; }
    vst3::ParamID VST3_CALL getParameterId() override { return id; }
    int32_t VST3_CALL getPointCount() override { return int32_t(points.size()); }
    vst3::TResult VST3_CALL getPoint(int32_t index, int32_t& sampleOffset, vst3::ParamValue& value) override;
    vst3::TResult VST3_CALL addPoint(int32_t sampleOffset, vst3::ParamValue value, int32_t& index) override;

    struct Point {
        int32_t offset;
        vst3::ParamValue value;
    };
    vst3::ParamID id;
    std::vector<Point> points;
};

// The block's parameter changes, as the host gives them in or the plug-in
// adds them out. Room for `capacity` queues.
class ParameterChanges final : public vst3::IParameterChanges {
public:
    explicit ParameterChanges(std::size_t capacity = 64) { queues.reserve(capacity); }
    vst3::TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    uint32_t VST3_CALL addRef() override { return 1; }
    uint32_t VST3_CALL release() override { return 1; }
    int32_t VST3_CALL getParameterCount() override { return int32_t(queues.size()); }
    vst3::IParamValueQueue* VST3_CALL getParameterData(int32_t index) override;
    vst3::IParamValueQueue* VST3_CALL addParameterData(const vst3::ParamID& id, int32_t& index) override;

    void add(vst3::ParamID id, int32_t offset, double value);
    const ValueQueue* find(vst3::ParamID id) const;
    void clear() { queues.clear(); }
    std::vector<ValueQueue> queues;
};

// What the plug-in told the host through IComponentHandler.
class ComponentHandler final : public vst3::IComponentHandler {
public:
    vst3::TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    uint32_t VST3_CALL addRef() override { return ++refs; }
    uint32_t VST3_CALL release() override { return --refs; }
    vst3::TResult VST3_CALL beginEdit(vst3::ParamID id) override;
    vst3::TResult VST3_CALL performEdit(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::TResult VST3_CALL endEdit(vst3::ParamID id) override;
    vst3::TResult VST3_CALL restartComponent(int32_t flags) override;

    struct Call {
        char kind;  // 'b'egin, 'p'erform, 'e'nd, 'r'estart
        vst3::ParamID id;
        double value;
    };
    std::vector<Call> calls;
    std::atomic<uint32_t> refs{1};
};

// A 4/4 context of a playing transport.
vst3::ProcessContext playingContext(double sampleRate, double bpm, double quarters, double barStart);

// One instance of a class of the module: the component created, its
// processor and controller asked of it, initialized; released at the end.
class Instance {
public:
    explicit Instance(const vst3::Uid& classId, vst3::IPluginFactory* factory = nullptr);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    bool ok() const { return component && processor && controller; }
    // setupProcessing at this rate and block size, setActive and setProcessing.
    bool start(double sampleRate, int32_t maxBlock);
    void stop();
    // One block of 32-bit samples (null arrays: a flush), with the host's
    // changes in and a list for the plug-in's out, and the context (or none).
    vst3::TResult process(float** inputs, float** outputs, int32_t channels, int32_t frames, ParameterChanges* in,
                          ParameterChanges* out, vst3::ProcessContext* context);
    // A parameter's value set as the host sets it before playing: on the
    // controller, and in a flush to the processor.
    void setValue(vst3::ParamID id, double normalized);

    vst3::IComponent* component = nullptr;
    vst3::IAudioProcessor* processor = nullptr;
    vst3::IEditController* controller = nullptr;
    bool separateController = false;

private:
    bool processing = false;
};

}  // namespace vantrel::vst3test
