// A module that is only a factory, for a real host's scanner: one class,
// described in all three class info forms, whose instances it cannot make.
// It reports on stderr each factory method the host calls, so that a
// method the host calls in a slot other than the one declared shows as the
// wrong name, and says which class and interface the host asked to create.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/vst3/vst3.h"

namespace {

using namespace vst3;

constexpr Uid kProbeClass = makeUid(0x56545250, 0x524F4245, 0x00000001, 0x00000002);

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
        std::fprintf(stderr, "probe: getFactoryInfo\n");
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->vendor, "Vantrel probe");
        std::strcpy(info->url, "https://example.org/probe");
        std::strcpy(info->email, "probe@example.org");
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    int32_t VST3_CALL countClasses() override {
        std::fprintf(stderr, "probe: countClasses\n");
        return 1;
    }
    TResult VST3_CALL getClassInfo(int32_t index, PClassInfo* info) override {
        std::fprintf(stderr, "probe: getClassInfo %d\n", static_cast<int>(index));
        describe(*info);
        std::strcpy(info->name, "Probe (plain)");
        return kResultOk;
    }
    TResult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) override {
        std::fprintf(stderr, "probe: createInstance class=%s iid=%s\n", sameUid(cid, kProbeClass) ? "probe" : "other",
                     sameUid(iid, IComponent::kIid) ? "IComponent" : "other");
        *obj = nullptr;
        return kNoInterface;
    }
    TResult VST3_CALL getClassInfo2(int32_t index, PClassInfo2* info) override {
        std::fprintf(stderr, "probe: getClassInfo2 %d\n", static_cast<int>(index));
        describe(*info);
        std::strcpy(info->name, "Probe (two)");
        std::strcpy(info->subCategories, kSubCategoriesFxFilter);
        std::strcpy(info->vendor, "Vantrel probe");
        std::strcpy(info->version, "1.2.3");
        std::strcpy(info->sdkVersion, "VST 3.7.0");
        return kResultOk;
    }
    TResult VST3_CALL getClassInfoUnicode(int32_t index, PClassInfoW* info) override {
        std::fprintf(stderr, "probe: getClassInfoUnicode %d\n", static_cast<int>(index));
        describe(*info);
        copyText(info->name, "Probe (wide)");
        std::strcpy(info->subCategories, kSubCategoriesFxFilter);
        copyText(info->vendor, "Vantrel probe");
        copyText(info->version, "1.2.3");
        copyText(info->sdkVersion, "VST 3.7.0");
        return kResultOk;
    }
    TResult VST3_CALL setHostContext(FUnknown*) override {
        std::fprintf(stderr, "probe: setHostContext\n");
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
