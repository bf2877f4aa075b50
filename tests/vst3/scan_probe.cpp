// A probe module for a real host's scanner: a factory of one class, with
// all three class info forms, whose instance is a component and audio
// processor that only describes itself (one audio bus each way, 3 channels
// in and 5 out, so that the counts are told apart). Every method reports on
// stderr when the host calls it, so a method the host calls in a slot other
// than the declared one shows up under the wrong name.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "platform/vst3/vst3.h"

namespace {

using namespace vst3;

constexpr Uid kProbeClass = makeUid(0x56545250, 0x524F4245, 0x00000001, 0x00000002);

void trace(const char* what) { std::fprintf(stderr, "probe: %s\n", what); }

const char* nameOf(const char* iid) {
    struct Named {
        const Uid* uid;
        const char* name;
    };
    for (const Named& named : {Named{&FUnknown::kIid, "FUnknown"}, Named{&IPluginBase::kIid, "IPluginBase"},
                               Named{&IComponent::kIid, "IComponent"}, Named{&IAudioProcessor::kIid, "IAudioProcessor"},
                               Named{&IEditController::kIid, "IEditController"}}) {
        if (sameUid(iid, *named.uid)) return named.name;
    }
    return "another";
}

class ProbeComponent final : public IComponent, public IAudioProcessor {
public:
    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        std::fprintf(stderr, "probe: component queryInterface %s\n", nameOf(iid));
        if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPluginBase::kIid) || sameUid(iid, IComponent::kIid)) {
            *obj = static_cast<IComponent*>(this);
        } else if (sameUid(iid, IAudioProcessor::kIid)) {
            *obj = static_cast<IAudioProcessor*>(this);
        } else {
            *obj = nullptr;
            return kNoInterface;
        }
        addRef();
        return kResultOk;
    }
    uint32_t VST3_CALL addRef() override { return ++refs_; }
    uint32_t VST3_CALL release() override {
        if (--refs_ > 0) return refs_;
        trace("component destroyed");
        delete this;
        return 0;
    }

    TResult VST3_CALL initialize(FUnknown*) override {
        trace("initialize");
        return kResultOk;
    }
    TResult VST3_CALL terminate() override {
        trace("terminate");
        return kResultOk;
    }

    // No controller of its own: the host shows a generic editor or none.
    TResult VST3_CALL getControllerClassId(TUID) override {
        trace("getControllerClassId");
        return kResultFalse;
    }
    TResult VST3_CALL setIoMode(IoMode) override { return kResultOk; }
    int32_t VST3_CALL getBusCount(MediaType type, BusDirection dir) override {
        std::fprintf(stderr, "probe: getBusCount %d %d\n", static_cast<int>(type), static_cast<int>(dir));
        return type == kAudio ? 1 : 0;
    }
    TResult VST3_CALL getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo& bus) override {
        if (type != kAudio || index != 0) return kInvalidArgument;
        std::memset(&bus, 0, sizeof bus);
        bus.mediaType = type;
        bus.direction = dir;
        bus.channelCount = dir == kInput ? 3 : 5;
        copyText(bus.name, dir == kInput ? "Probe in" : "Probe out");
        bus.busType = kMain;
        bus.flags = BusInfo::kDefaultActive;
        return kResultOk;
    }
    TResult VST3_CALL getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    TResult VST3_CALL activateBus(MediaType, BusDirection, int32_t, TBool) override { return kResultOk; }
    TResult VST3_CALL setActive(TBool state) override {
        std::fprintf(stderr, "probe: setActive %d\n", state);
        return kResultOk;
    }
    TResult VST3_CALL setState(IBStream*) override { return kNotImplemented; }
    TResult VST3_CALL getState(IBStream*) override { return kNotImplemented; }

    TResult VST3_CALL setBusArrangements(SpeakerArrangement*, int32_t, SpeakerArrangement*, int32_t) override {
        return kResultFalse;
    }
    TResult VST3_CALL getBusArrangement(BusDirection, int32_t, SpeakerArrangement&) override { return kNotImplemented; }
    TResult VST3_CALL canProcessSampleSize(int32_t size) override {
        std::fprintf(stderr, "probe: canProcessSampleSize %d\n", static_cast<int>(size));
        return size == kSample32 ? kResultTrue : kResultFalse;
    }
    uint32_t VST3_CALL getLatencySamples() override { return 0; }
    TResult VST3_CALL setupProcessing(ProcessSetup&) override { return kResultOk; }
    TResult VST3_CALL setProcessing(TBool state) override {
        std::fprintf(stderr, "probe: setProcessing %d\n", state);
        return kResultOk;
    }
    TResult VST3_CALL process(ProcessData&) override { return kNotImplemented; }
    uint32_t VST3_CALL getTailSamples() override { return kNoTail; }

private:
    ~ProbeComponent() = default;

    uint32_t refs_ = 1;  // the scanner uses the object on one thread
};

template <typename Info>
void describe(Info& info) {
    std::memset(&info, 0, sizeof info);
    copyUid(info.cid, kProbeClass);
    info.cardinality = PClassInfo::kManyInstances;
    std::strcpy(info.category, kAudioEffectClass);
}

class ProbeFactory final : public IPluginFactory3 {
public:
    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        for (const Uid* own :
             {&FUnknown::kIid, &IPluginFactory::kIid, &IPluginFactory2::kIid, &IPluginFactory3::kIid}) {
            if (sameUid(iid, *own)) {
                *obj = this;
                return kResultOk;
            }
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // The factory is static: counting is the module's, not the object's.
    uint32_t VST3_CALL addRef() override { return 1; }
    uint32_t VST3_CALL release() override { return 1; }

    TResult VST3_CALL getFactoryInfo(PFactoryInfo* info) override {
        trace("getFactoryInfo");
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->vendor, "Vantrel probe");
        std::strcpy(info->url, "https://example.org/probe");
        std::strcpy(info->email, "probe@example.org");
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    int32_t VST3_CALL countClasses() override {
        trace("countClasses");
        return 1;
    }
    TResult VST3_CALL getClassInfo(int32_t index, PClassInfo* info) override {
        if (index != 0) return kInvalidArgument;
        trace("getClassInfo");
        describe(*info);
        std::strcpy(info->name, "Probe (plain)");
        return kResultOk;
    }
    TResult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) override {
        std::fprintf(stderr, "probe: createInstance class=%s iid=%s\n", sameUid(cid, kProbeClass) ? "probe" : "another",
                     nameOf(iid));
        *obj = nullptr;
        if (!sameUid(cid, kProbeClass)) return kInvalidArgument;
        auto* component = new ProbeComponent;
        const TResult result = component->queryInterface(iid, obj);
        component->release();
        return result;
    }
    TResult VST3_CALL getClassInfo2(int32_t index, PClassInfo2* info) override {
        if (index != 0) return kInvalidArgument;
        trace("getClassInfo2");
        describe(*info);
        std::strcpy(info->name, "Probe (two)");
        std::strcpy(info->subCategories, kSubCategoriesFxFilter);
        std::strcpy(info->vendor, "Vantrel probe");
        std::strcpy(info->version, "1.2.3");
        std::strcpy(info->sdkVersion, "VST 3.7.0");
        return kResultOk;
    }
    TResult VST3_CALL getClassInfoUnicode(int32_t index, PClassInfoW* info) override {
        if (index != 0) return kInvalidArgument;
        trace("getClassInfoUnicode");
        describe(*info);
        copyText(info->name, "Probe (wide)");
        std::strcpy(info->subCategories, kSubCategoriesFxFilter);
        copyText(info->vendor, "Vantrel probe");
        copyText(info->version, "1.2.3");
        copyText(info->sdkVersion, "VST 3.7.0");
        return kResultOk;
    }
    TResult VST3_CALL setHostContext(FUnknown*) override {
        trace("setHostContext");
        return kResultOk;
    }
};

ProbeFactory factory;

}  // namespace

extern "C" {
__attribute__((visibility("default"))) IPluginFactory* GetPluginFactory() { return &factory; }
__attribute__((visibility("default"))) bool ModuleEntry(void*) { return true; }
__attribute__((visibility("default"))) bool ModuleExit() { return true; }
}

static_assert(std::is_same_v<decltype(&GetPluginFactory), GetFactoryProc> &&
                  std::is_same_v<decltype(&ModuleEntry), ModuleEntryProc> &&
                  std::is_same_v<decltype(&ModuleExit), ModuleExitProc>,
              "the exports have the declared types");
