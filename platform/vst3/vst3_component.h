// The component: the processing half of a plug-in class, with its buses,
// its activation and its state. The host asks it for the class id of its
// edit controller.
#pragma once

#include "vst3_base.h"
#include "vst3_stream.h"

namespace vst3 {

using MediaType = int32_t;
enum MediaTypes : MediaType {
    kAudio = 0,
    kEvent = 1,
};

using BusDirection = int32_t;
enum BusDirections : BusDirection {
    kInput = 0,
    kOutput = 1,
};

using BusType = int32_t;
enum BusTypes : BusType {
    kMain = 0,
    kAux = 1,
};

using IoMode = int32_t;
enum IoModes : IoMode {
    kSimple = 0,
    kAdvanced = 1,
    kOfflineProcessing = 2,
};

// Speaker sets, one bit per speaker.
using SpeakerArrangement = uint64_t;
constexpr SpeakerArrangement kSpeakerL = 1u << 0;
constexpr SpeakerArrangement kSpeakerR = 1u << 1;
constexpr SpeakerArrangement kSpeakerM = 1u << 19;
constexpr SpeakerArrangement kArrangementEmpty = 0;
constexpr SpeakerArrangement kArrangementMono = kSpeakerM;
constexpr SpeakerArrangement kArrangementStereo = kSpeakerL | kSpeakerR;

struct BusInfo {
    enum BusFlags : uint32_t {
        kDefaultActive = 1u << 0,
        kIsControlVoltage = 1u << 1,
    };

    MediaType mediaType;
    BusDirection direction;
    int32_t channelCount;
    String128 name;
    BusType busType;
    uint32_t flags;  // BusFlags
};

// Which output bus and channel an input bus and channel feed.
struct RoutingInfo {
    MediaType mediaType;
    int32_t busIndex;
    int32_t channel;  // -1: every channel
};

class IComponent : public IPluginBase {
public:
    static constexpr Uid kIid = makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

    virtual TResult VST3_CALL getControllerClassId(TUID classId) = 0;
    virtual TResult VST3_CALL setIoMode(IoMode mode) = 0;
    virtual int32_t VST3_CALL getBusCount(MediaType type, BusDirection dir) = 0;
    virtual TResult VST3_CALL getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo& bus) = 0;
    virtual TResult VST3_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual TResult VST3_CALL activateBus(MediaType type, BusDirection dir, int32_t index, TBool state) = 0;
    virtual TResult VST3_CALL setActive(TBool state) = 0;
    virtual TResult VST3_CALL setState(IBStream* state) = 0;
    virtual TResult VST3_CALL getState(IBStream* state) = 0;

protected:
    ~IComponent() = default;
};

static_assert(offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
                  offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272 && sizeof(BusInfo) == 276,
              "bus info layout");
static_assert(sizeof(RoutingInfo) == 12, "routing info layout");

}  // namespace vst3
