#include "plugins/vst3/plugin_factory.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "plugins/vst3/class_ids.h"
#include "plugins/vst3/vantrel_component.h"
#include "product/identity.h"
#include "product/maker_page.h"
#include "product/version.h"

namespace vantrel::vst3fx {

namespace {

using namespace vst3;

template <std::size_t N>
void copyAscii(char (&dest)[N], const char* src) {
    std::strncpy(dest, src, N - 1);
    dest[N - 1] = '\0';
}

bool validIndex(int32_t index) { return index >= 0 && index < product::kNumVariants; }

// What the three class info forms share: the id, the cardinality, the
// category and, in the later two, the flags and sub-categories.
template <typename Info>
void fillCommon(Info& info, const product::Variant& v) {
    std::memset(&info, 0, sizeof info);
    copyUid(info.cid, classIdOf(v));
    info.cardinality = PClassInfo::kManyInstances;
    copyAscii(info.category, kAudioEffectClass);
    if constexpr (!std::is_same_v<Info, PClassInfo>) {
        // Not distributable: the controller is the component itself.
        info.classFlags = 0;
        copyAscii(info.subCategories, kSubCategoriesFxFilter);
    }
}

class Factory final : public IPluginFactory3 {
public:
    TResult VST3_CALL queryInterface(const TUID iid, void** obj) override {
        if (!obj) return kInvalidArgument;
        if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPluginFactory::kIid) || sameUid(iid, IPluginFactory2::kIid) ||
            sameUid(iid, IPluginFactory3::kIid)) {
            *obj = static_cast<IPluginFactory3*>(this);
            addRef();
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // The factory lives as long as the module: counts are kept only for
    // what they answer.
    uint32_t VST3_CALL addRef() override { return 1; }
    uint32_t VST3_CALL release() override { return 1; }

    TResult VST3_CALL getFactoryInfo(PFactoryInfo* info) override {
        if (!info) return kInvalidArgument;
        std::memset(info, 0, sizeof *info);
        copyAscii(info->vendor, product::kMaker);
        copyAscii(info->url, product::kMakerUrl);
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }

    int32_t VST3_CALL countClasses() override { return product::kNumVariants; }

    TResult VST3_CALL getClassInfo(int32_t index, PClassInfo* info) override {
        if (!info || !validIndex(index)) return kInvalidArgument;
        fillCommon(*info, product::kVariants[index]);
        copyAscii(info->name, product::kVariants[index].name);
        return kResultOk;
    }

    TResult VST3_CALL getClassInfo2(int32_t index, PClassInfo2* info) override {
        if (!info || !validIndex(index)) return kInvalidArgument;
        fillCommon(*info, product::kVariants[index]);
        copyAscii(info->name, product::kVariants[index].name);
        copyAscii(info->vendor, product::kMaker);
        copyAscii(info->version, product::kVersionText);
        copyAscii(info->sdkVersion, kSdkVersion);
        return kResultOk;
    }

    TResult VST3_CALL getClassInfoUnicode(int32_t index, PClassInfoW* info) override {
        if (!info || !validIndex(index)) return kInvalidArgument;
        fillCommon(*info, product::kVariants[index]);
        copyText(info->name, product::kVariants[index].name);
        copyText(info->vendor, product::kMaker);
        copyText(info->version, product::kVersionText);
        copyText(info->sdkVersion, kSdkVersion);
        return kResultOk;
    }

    TResult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) override {
        if (!obj) return kInvalidArgument;
        *obj = nullptr;
        const product::Variant* variant = variantOfClass(cid);
        if (!variant) return kNoInterface;
        // No exception may reach the host.
        VantrelComponent* component = nullptr;
        try {
            component = new (std::nothrow) VantrelComponent(*variant);
        } catch (...) {
            component = nullptr;
        }
        if (!component) return kOutOfMemory;
        const TResult result = component->queryInterface(iid, obj);
        component->release();  // the new object's own reference: the host's, if it took one, remains
        return result;
    }

    // The host context is the instances' business (given to initialize).
    TResult VST3_CALL setHostContext(FUnknown*) override { return kResultOk; }
};

Factory factory;

}  // namespace

IPluginFactory* pluginFactory() { return &factory; }

}  // namespace vantrel::vst3fx
