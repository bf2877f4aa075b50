// What a process call carries besides audio: the parameter changes of the
// block (a queue of points per changed parameter, in and out) and the event
// list (notes and the like, which this effect accepts and ignores).
#pragma once

#include "vst3_base.h"

namespace vst3 {

using ParamID = uint32_t;
using ParamValue = double;  // normalized, 0..1

// The points of one parameter in one block, by rising sample offset.
class IParamValueQueue : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

    virtual ParamID VST3_CALL getParameterId() = 0;
    virtual int32_t VST3_CALL getPointCount() = 0;
    virtual TResult VST3_CALL getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) = 0;
    virtual TResult VST3_CALL addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) = 0;

protected:
    ~IParamValueQueue() = default;
};

// One queue per parameter that changed in the block.
class IParameterChanges : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

    virtual int32_t VST3_CALL getParameterCount() = 0;
    virtual IParamValueQueue* VST3_CALL getParameterData(int32_t index) = 0;
    // The queue of id (added if new); null when the host has no room.
    virtual IParamValueQueue* VST3_CALL addParameterData(const ParamID& id, int32_t& index) = 0;

protected:
    ~IParameterChanges() = default;
};

// An event's record; this effect never reads one, so its layout is not declared.
struct Event;

class IEventList : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

    virtual int32_t VST3_CALL getEventCount() = 0;
    virtual TResult VST3_CALL getEvent(int32_t index, Event& e) = 0;
    virtual TResult VST3_CALL addEvent(Event& e) = 0;

protected:
    ~IEventList() = default;
};

}  // namespace vst3
