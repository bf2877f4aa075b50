// The base of the VST 3 interface: scalar types, result codes, 16-byte ids
// and FUnknown, the reference-counted root every interface derives from.
// Declared here from the interface's published facts. The interfaces are
// C++ classes of pure virtual methods: a host calls them through the
// object's first pointer, a table of functions in declaration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The interface methods follow COM: stdcall on 32-bit Windows (the object
// pushed as the first argument), the platform's only convention elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define VST3_CALL __stdcall
#else
#define VST3_CALL
#endif

// The module's exported functions. Those a Windows host calls take no
// arguments, so that the 32-bit conventions agree on them; they are C's.
#if defined(_WIN32)
#define VST3_ENTRY __cdecl
#else
#define VST3_ENTRY
#endif

namespace vst3 {

// ---- Scalars ----

using TResult = int32_t;
using TBool = uint8_t;
using char16 = char16_t;
using TChar = char16;
constexpr std::size_t kString128Size = 128;
using String128 = TChar[kString128Size];  // terminated UTF-16
using FIDString = const char*;            // an ASCII id: class categories, view types, message ids

// ---- Result codes ----
// On Windows the codes are COM's HRESULTs; elsewhere small integers.

#if defined(_WIN32)
constexpr TResult kNoInterface = static_cast<TResult>(0x80004002u);      // E_NOINTERFACE
constexpr TResult kResultOk = 0;                                         // S_OK
constexpr TResult kResultFalse = 1;                                      // S_FALSE
constexpr TResult kInvalidArgument = static_cast<TResult>(0x80070057u);  // E_INVALIDARG
constexpr TResult kNotImplemented = static_cast<TResult>(0x80004001u);   // E_NOTIMPL
constexpr TResult kInternalError = static_cast<TResult>(0x80004005u);    // E_FAIL
constexpr TResult kNotInitialized = static_cast<TResult>(0x8000FFFFu);   // E_UNEXPECTED
constexpr TResult kOutOfMemory = static_cast<TResult>(0x8007000Eu);      // E_OUTOFMEMORY
#else
constexpr TResult kNoInterface = -1;
constexpr TResult kResultOk = 0;
constexpr TResult kResultFalse = 1;
constexpr TResult kInvalidArgument = 2;
constexpr TResult kNotImplemented = 3;
constexpr TResult kInternalError = 4;
constexpr TResult kNotInitialized = 5;
constexpr TResult kOutOfMemory = 6;
#endif
constexpr TResult kResultTrue = kResultOk;

// ---- 16-byte ids ----
// Interfaces and classes are named by 16-byte ids, published as four 32-bit
// words (the string form "l1-l2hi-l2lo-l3hi-l3lo l4"). Windows stores them in
// COM's GUID layout: the first word and the two halves of the second word
// little-endian, the last eight bytes as written. Other systems store all
// sixteen bytes as written (big-endian words).

using TUID = char[16];  // how an id crosses the interface: a pointer to 16 bytes

struct Uid {
    char bytes[16];
};

#if defined(_WIN32)
constexpr bool kComIdLayout = true;
#else
constexpr bool kComIdLayout = false;
#endif

constexpr Uid makeUid(uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4) {
    Uid uid{};
    const uint32_t words[4] = {l1, l2, l3, l4};
    for (int i = 0; i < 16; ++i) uid.bytes[i] = static_cast<char>((words[i / 4] >> (24 - 8 * (i % 4))) & 0xFFu);
    if (kComIdLayout) {
        // The GUID's first three fields (4, 2 and 2 bytes) are little-endian.
        const char written[8] = {uid.bytes[0], uid.bytes[1], uid.bytes[2], uid.bytes[3],
                                 uid.bytes[4], uid.bytes[5], uid.bytes[6], uid.bytes[7]};
        const int order[8] = {3, 2, 1, 0, 5, 4, 7, 6};
        for (int i = 0; i < 8; ++i) uid.bytes[i] = written[order[i]];
    }
    return uid;
}

// Whether the 16 bytes a host passed name this id; a null pointer names none.
inline bool sameUid(const char* tuid, const Uid& uid) {
    return tuid != nullptr && std::memcmp(tuid, uid.bytes, sizeof uid.bytes) == 0;
}

inline void copyUid(char* dest, const Uid& uid) { std::memcpy(dest, uid.bytes, sizeof uid.bytes); }

// ---- FUnknown ----
// The root of every interface. A new object holds one reference; a
// successful queryInterface adds one; release of the last destroys it.

class FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

    // kResultOk and *obj set (with a reference added), or kNoInterface and *obj null.
    virtual TResult VST3_CALL queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32_t VST3_CALL addRef() = 0;
    virtual uint32_t VST3_CALL release() = 0;

protected:
    ~FUnknown() = default;
};

// Initialization of the component and the controller, with the host's context.
class IPluginBase : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

    virtual TResult VST3_CALL initialize(FUnknown* context) = 0;
    virtual TResult VST3_CALL terminate() = 0;

protected:
    ~IPluginBase() = default;
};

// ---- Layout checks, for both widths ----
// 64-bit targets and 32-bit Windows, where 64-bit members are 8-aligned
// inside records (32-bit Linux is no target).

constexpr std::size_t kPtr = sizeof(void*);
constexpr bool kWide = kPtr == 8;
static_assert(kPtr == 4 || kPtr == 8, "32- or 64-bit targets only");
static_assert(sizeof(Uid) == 16 && sizeof(TUID) == 16, "ids are 16 bytes");
static_assert(sizeof(TChar) == 2 && sizeof(String128) == 256, "UTF-16 strings");
static_assert(sizeof(FUnknown) == kPtr && sizeof(IPluginBase) == kPtr, "an interface is one table pointer");

}  // namespace vst3
