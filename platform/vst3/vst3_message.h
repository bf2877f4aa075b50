// Messages between a component and its controller when they are separate
// objects: each is a connection point the host joins to the other, and a
// message is an id with a list of typed attributes.
#pragma once

#include "vst3_base.h"

namespace vst3 {

class IAttributeList : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);

    using AttrID = const char*;

    virtual TResult VST3_CALL setInt(AttrID id, int64_t value) = 0;
    virtual TResult VST3_CALL getInt(AttrID id, int64_t& value) = 0;
    virtual TResult VST3_CALL setFloat(AttrID id, double value) = 0;
    virtual TResult VST3_CALL getFloat(AttrID id, double& value) = 0;
    virtual TResult VST3_CALL setString(AttrID id, const TChar* string) = 0;  // terminated UTF-16
    virtual TResult VST3_CALL getString(AttrID id, TChar* string, uint32_t sizeInBytes) = 0;
    virtual TResult VST3_CALL setBinary(AttrID id, const void* data, uint32_t sizeInBytes) = 0;
    // The data stays the list's, valid while the message lives.
    virtual TResult VST3_CALL getBinary(AttrID id, const void*& data, uint32_t& sizeInBytes) = 0;

protected:
    ~IAttributeList() = default;
};

class IMessage : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);

    virtual FIDString VST3_CALL getMessageID() = 0;
    virtual void VST3_CALL setMessageID(FIDString id) = 0;
    virtual IAttributeList* VST3_CALL getAttributes() = 0;

protected:
    ~IMessage() = default;
};

class IConnectionPoint : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

    virtual TResult VST3_CALL connect(IConnectionPoint* other) = 0;
    virtual TResult VST3_CALL disconnect(IConnectionPoint* other) = 0;
    virtual TResult VST3_CALL notify(IMessage* message) = 0;

protected:
    ~IConnectionPoint() = default;
};

// The host context given to initialize: its name, and the objects it makes
// for the plug-in (messages: createInstance with IMessage's id twice).
class IHostApplication : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

    virtual TResult VST3_CALL getName(String128 name) = 0;
    virtual TResult VST3_CALL createInstance(TUID cid, TUID iid, void** obj) = 0;

protected:
    ~IHostApplication() = default;
};

}  // namespace vst3
