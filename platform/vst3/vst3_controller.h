// The edit controller: the parameter half of a plug-in class (infos,
// normalized values and their texts, its view), and the host's component
// handler through which user edits and restarts reach the host.
#pragma once

#include "vst3_base.h"
#include "vst3_events.h"
#include "vst3_stream.h"

namespace vst3 {

class IPlugView;

using UnitID = int32_t;
constexpr UnitID kRootUnitId = 0;

// The name createView is asked for the plug-in's editor.
constexpr const char* kViewTypeEditor = "editor";

struct ParameterInfo {
    enum ParameterFlags : int32_t {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,  // shown as a list of its step texts
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32_t stepCount;  // 0: continuous, 1: a switch, n: n + 1 values
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32_t flags;  // ParameterFlags
};

// What restartComponent asks the host to read again.
enum RestartFlags : int32_t {
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
    kMidiCCAssignmentChanged = 1 << 5,
    kNoteExpressionChanged = 1 << 6,
    kIoTitlesChanged = 1 << 7,
    kPrefetchableSupportChanged = 1 << 8,
    kRoutingInfoChanged = 1 << 9,
};

// The host's side of the controller. A user edit is beginEdit, any number
// of performEdit, endEdit.
class IComponentHandler : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

    virtual TResult VST3_CALL beginEdit(ParamID id) = 0;
    virtual TResult VST3_CALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual TResult VST3_CALL endEdit(ParamID id) = 0;
    virtual TResult VST3_CALL restartComponent(int32_t flags) = 0;

protected:
    ~IComponentHandler() = default;
};

class IEditController : public IPluginBase {
public:
    static constexpr Uid kIid = makeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

    // The component's state, as its getState wrote it.
    virtual TResult VST3_CALL setComponentState(IBStream* state) = 0;
    virtual TResult VST3_CALL setState(IBStream* state) = 0;
    virtual TResult VST3_CALL getState(IBStream* state) = 0;
    virtual int32_t VST3_CALL getParameterCount() = 0;
    virtual TResult VST3_CALL getParameterInfo(int32_t paramIndex, ParameterInfo& info) = 0;
    virtual TResult VST3_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual TResult VST3_CALL getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue VST3_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue VST3_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue VST3_CALL getParamNormalized(ParamID id) = 0;
    virtual TResult VST3_CALL setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual TResult VST3_CALL setComponentHandler(IComponentHandler* handler) = 0;
    // A new view (one reference, the caller's), or null.
    virtual IPlugView* VST3_CALL createView(FIDString name) = 0;

protected:
    ~IEditController() = default;
};

static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
                  offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
                  offsetof(ParameterInfo, defaultNormalizedValue) == 776 && offsetof(ParameterInfo, unitId) == 784 &&
                  offsetof(ParameterInfo, flags) == 788 && sizeof(ParameterInfo) == 792,
              "parameter info layout");

}  // namespace vst3
