// The module's factory: what it says of its vendor and classes (plain,
// version 2 with categories and versions, version 3 in UTF-16) and how a
// host creates an instance. The module exports GetPluginFactory; Windows
// modules also InitDll and ExitDll, Linux modules ModuleEntry and ModuleExit.
#pragma once

#include "vst3_base.h"

namespace vst3 {

// ---- Records ----

struct PFactoryInfo {
    static constexpr std::size_t kNameSize = 64;
    static constexpr std::size_t kURLSize = 256;
    static constexpr std::size_t kEmailSize = 128;

    enum FactoryFlags : int32_t {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kLicenseCheck = 1 << 1,  // no longer used
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4,  // the class texts are UTF-16 (IPluginFactory3)
    };

    char vendor[kNameSize];
    char url[kURLSize];
    char email[kEmailSize];
    int32_t flags;  // FactoryFlags
};

struct PClassInfo {
    static constexpr std::size_t kCategorySize = 32;
    static constexpr std::size_t kNameSize = 64;
    static constexpr int32_t kManyInstances = 0x7FFFFFFF;  // the only cardinality

    TUID cid;
    int32_t cardinality;
    char category[kCategorySize];
    char name[kNameSize];
};

struct PClassInfo2 {
    static constexpr std::size_t kVendorSize = 64;
    static constexpr std::size_t kVersionSize = 64;
    static constexpr std::size_t kSubCategoriesSize = 128;

    TUID cid;
    int32_t cardinality;
    char category[PClassInfo::kCategorySize];
    char name[PClassInfo::kNameSize];
    uint32_t classFlags;                     // ComponentFlags for audio module classes
    char subCategories[kSubCategoriesSize];  // joined by '|', e.g. "Fx|Filter"
    char vendor[kVendorSize];
    char version[kVersionSize];
    char sdkVersion[kVersionSize];  // hosts expect it to begin "VST 3."
};

struct PClassInfoW {
    TUID cid;
    int32_t cardinality;
    char category[PClassInfo::kCategorySize];
    char16 name[PClassInfo::kNameSize];
    uint32_t classFlags;
    char subCategories[PClassInfo2::kSubCategoriesSize];
    char16 vendor[PClassInfo2::kVendorSize];
    char16 version[PClassInfo2::kVersionSize];
    char16 sdkVersion[PClassInfo2::kVersionSize];
};

// ---- Interfaces ----

class IPluginFactory : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

    virtual TResult VST3_CALL getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32_t VST3_CALL countClasses() = 0;
    virtual TResult VST3_CALL getClassInfo(int32_t index, PClassInfo* info) = 0;
    // cid: the class's 16 bytes; iid: the interface wanted of the new object.
    virtual TResult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) = 0;

protected:
    ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory {
public:
    static constexpr Uid kIid = makeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

    virtual TResult VST3_CALL getClassInfo2(int32_t index, PClassInfo2* info) = 0;

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    static constexpr Uid kIid = makeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

    virtual TResult VST3_CALL getClassInfoUnicode(int32_t index, PClassInfoW* info) = 0;
    // The host's context (IHostApplication; on Linux also its IRunLoop).
    virtual TResult VST3_CALL setHostContext(FUnknown* context) = 0;

protected:
    ~IPluginFactory3() = default;
};

// The one exported function every module has, by this name.
using GetFactoryProc = IPluginFactory*(VST3_ENTRY*)();
constexpr const char* kGetFactoryName = "GetPluginFactory";

// ---- Layouts ----

static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, flags) == 448, "factory info layout");
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20 &&
                  offsetof(PClassInfo, name) == 52 && sizeof(PClassInfo) == 116,
              "class info layout");
static_assert(offsetof(PClassInfo2, classFlags) == 116 && offsetof(PClassInfo2, subCategories) == 120 &&
                  offsetof(PClassInfo2, vendor) == 248 && offsetof(PClassInfo2, version) == 312 &&
                  offsetof(PClassInfo2, sdkVersion) == 376 && sizeof(PClassInfo2) == 440,
              "class info 2 layout");
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
                  offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
                  offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568 &&
                  sizeof(PClassInfoW) == 696,
              "unicode class info layout");

}  // namespace vst3
