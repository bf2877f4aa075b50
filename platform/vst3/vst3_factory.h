// The module's factory: what it says of its vendor and classes (plain,
// version 2 with categories and versions, version 3 in UTF-16), how a host
// creates an instance, and the module's exported entry points.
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

// The module's exports: the factory on every platform; on Linux the load and
// unload calls ModuleEntry (given the library's dlopen handle) and
// ModuleExit, on Windows InitDll and ExitDll. Each answers true on success.
using GetFactoryProc = IPluginFactory*(VST3_ENTRY*)();
using ModuleEntryProc = bool(VST3_ENTRY*)(void* libraryHandle);
using ModuleExitProc = bool(VST3_ENTRY*)();
using InitDllProc = bool(VST3_ENTRY*)();
using ExitDllProc = bool(VST3_ENTRY*)();
constexpr const char* kGetFactoryName = "GetPluginFactory";
constexpr const char* kModuleEntryName = "ModuleEntry";
constexpr const char* kModuleExitName = "ModuleExit";
constexpr const char* kInitDllName = "InitDll";
constexpr const char* kExitDllName = "ExitDll";

// The category of an edit controller class the factory lists beside its
// component (the audio processor classes' is kAudioEffectClass).
constexpr const char* kComponentControllerClass = "Component Controller Class";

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
