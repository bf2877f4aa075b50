// Lifecycle, buses, parameters and state of an instance. The audio path is
// in component_process.cpp.
#include "plugins/vst3/vantrel_component.h"

#include <cstring>

#include "plugins/vst3/param_values.h"
#include "plugins/vst3/plug_view.h"
#include "plugins/vst3/state_stream.h"
#include "product/parameter_table.h"
#include "product/parameter_text.h"

namespace vantrel::vst3fx {

namespace {

using namespace vst3;

// The tempo assumed until the first block's context arrives.
constexpr float kStartBeatsPerSecond = float(kFallbackTempoBpm / 60.0);

SpeakerArrangement arrangementOf(int32_t channels) { return channels == 2 ? kArrangementStereo : kArrangementMono; }

}  // namespace

VantrelComponent::VantrelComponent(const product::Variant& variant) : kind(variant), engine(variant.channels) {
    // A VST 3 host gives each block its context when it has one: the tempo
    // parameter starts at 0, following it.
    timeline.start(true, kStartBeatsPerSecond);
}

VantrelComponent::~VantrelComponent() {
    if (handler) handler->release();
}

TResult VantrelComponent::queryInterface(const TUID iid, void** obj) {
    if (!obj) return kInvalidArgument;
    void* found = nullptr;
    if (sameUid(iid, FUnknown::kIid) || sameUid(iid, IPluginBase::kIid) || sameUid(iid, IComponent::kIid)) {
        found = static_cast<IComponent*>(this);
    } else if (sameUid(iid, IAudioProcessor::kIid)) {
        found = static_cast<IAudioProcessor*>(this);
    } else if (sameUid(iid, IEditController::kIid)) {
        found = static_cast<IEditController*>(this);
    } else if (sameUid(iid, IProcessContextRequirements::kIid)) {
        found = static_cast<IProcessContextRequirements*>(this);
    } else if (sameUid(iid, IVantrelSeed::kIid)) {
        found = static_cast<IVantrelSeed*>(this);
    }
    *obj = found;
    if (!found) return kNoInterface;
    addRef();
    return kResultOk;
}

uint32_t VantrelComponent::addRef() { return refs.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t VantrelComponent::release() {
    const uint32_t left = refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

// A host that holds the one object as component and as controller may
// initialize it once for each role; the second call finds it ready.
TResult VantrelComponent::initialize(FUnknown*) {
    initialized = true;
    return kResultOk;
}

TResult VantrelComponent::terminate() {
    if (active) setActive(false);
    setComponentHandler(nullptr);
    initialized = false;
    return kResultOk;
}

// The controller is this object: there is no class of its own to create.
TResult VantrelComponent::getControllerClassId(TUID) { return kResultFalse; }

TResult VantrelComponent::setIoMode(IoMode) { return kResultOk; }

int32_t VantrelComponent::getBusCount(MediaType type, BusDirection dir) {
    return type == kAudio && (dir == kInput || dir == kOutput) ? 1 : 0;
}

TResult VantrelComponent::getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo& bus) {
    if (type != kAudio || index != 0 || (dir != kInput && dir != kOutput)) return kInvalidArgument;
    std::memset(&bus, 0, sizeof bus);
    bus.mediaType = kAudio;
    bus.direction = dir;
    bus.channelCount = kind.channels;
    copyText(bus.name, dir == kInput ? "Input" : "Output");
    bus.busType = kMain;
    bus.flags = BusInfo::kDefaultActive;
    return kResultOk;
}

TResult VantrelComponent::getRoutingInfo(RoutingInfo&, RoutingInfo&) { return kNotImplemented; }

TResult VantrelComponent::activateBus(MediaType type, BusDirection dir, int32_t index, TBool) {
    return type == kAudio && index == 0 && (dir == kInput || dir == kOutput) ? kResultOk : kInvalidArgument;
}

TResult VantrelComponent::setActive(TBool state) {
    // As a VST 2 resume: history cleared, the next cycle aligned to the bar.
    engine.suspend();
    if (state) {
        engine.resume();
        timeline.reset();
    }
    active = state != 0;
    return kResultOk;
}

TResult VantrelComponent::setState(IBStream* state) { return loadState(state) ? kResultOk : kResultFalse; }

TResult VantrelComponent::getState(IBStream* state) {
    product::StateValues values;
    for (int32_t i = 0; i < kNumParams; ++i) values.values[i] = engine.parameter(i);
    values.zoom = static_cast<uint32_t>(zoom);
    return writeState(state, values) ? kResultOk : kResultFalse;
}

bool VantrelComponent::loadState(IBStream* stream) {
    product::StateValues values;
    if (!readState(stream, values)) return false;
    for (int32_t i = 0; i < kNumParams; ++i) engine.setParameter(i, values.values[i]);
    zoom = static_cast<int>(values.zoom);
    return true;
}

// Own bus arrangement: the variant's channels, one bus each way; others refused.
TResult VantrelComponent::setBusArrangements(SpeakerArrangement* inputs, int32_t numIns, SpeakerArrangement* outputs,
                                             int32_t numOuts) {
    const SpeakerArrangement own = arrangementOf(kind.channels);
    const bool accepted = numIns == 1 && numOuts == 1 && inputs && outputs && inputs[0] == own && outputs[0] == own;
    return accepted ? kResultTrue : kResultFalse;
}

TResult VantrelComponent::getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement& arr) {
    if (index != 0 || (dir != kInput && dir != kOutput)) return kInvalidArgument;
    arr = arrangementOf(kind.channels);
    return kResultOk;
}

TResult VantrelComponent::canProcessSampleSize(int32_t size) { return size == kSample32 ? kResultTrue : kResultFalse; }

TResult VantrelComponent::setupProcessing(ProcessSetup& setup) {
    if (setup.symbolicSampleSize != kSample32 || !(setup.sampleRate > 0.0)) return kResultFalse;
    sampleRate = setup.sampleRate;
    timeline.setSampleRate(sampleRate);
    return kResultOk;
}

TResult VantrelComponent::setProcessing(TBool) { return kResultOk; }

uint32_t VantrelComponent::getProcessContextRequirements() {
    using R = IProcessContextRequirements;
    return R::kNeedProjectTimeMusic | R::kNeedBarPositionMusic | R::kNeedTempo | R::kNeedTimeSignature |
           R::kNeedTransportState;
}

// The controller reads the values from the engine the component state set.
TResult VantrelComponent::setComponentState(IBStream* state) { return loadState(state) ? kResultOk : kResultFalse; }

int32_t VantrelComponent::getParameterCount() { return kNumParams; }

TResult VantrelComponent::getParameterInfo(int32_t index, ParameterInfo& info) {
    if (!isParameterIndex(index)) return kInvalidArgument;
    fillParameterInfo(index, info);
    return kResultOk;
}

TResult VantrelComponent::getParamStringByValue(ParamID id, ParamValue normalized, String128 string) {
    const int32_t index = product::indexOfId(id);
    if (index < 0 || !string) return kInvalidArgument;
    return normalizedToText(index, normalized, string) ? kResultOk : kResultFalse;
}

TResult VantrelComponent::getParamValueByString(ParamID id, TChar* string, ParamValue& normalized) {
    const int32_t index = product::indexOfId(id);
    if (index < 0) return kInvalidArgument;
    return textToNormalized(index, string, normalized) ? kResultOk : kResultFalse;
}

ParamValue VantrelComponent::normalizedParamToPlain(ParamID id, ParamValue normalized) {
    const int32_t index = product::indexOfId(id);
    if (index < 0) return normalized;
    return product::plainFromValue(index, valueFromNormalized(index, normalized));
}

ParamValue VantrelComponent::plainParamToNormalized(ParamID id, ParamValue plain) {
    const int32_t index = product::indexOfId(id);
    if (index < 0) return plain;
    return normalizedFromValue(index, product::valueFromPlain(index, float(plain)));
}

ParamValue VantrelComponent::getParamNormalized(ParamID id) {
    const int32_t index = product::indexOfId(id);
    return index < 0 ? 0.0 : normalizedFromValue(index, engine.parameter(index));
}

TResult VantrelComponent::setParamNormalized(ParamID id, ParamValue value) {
    const int32_t index = product::indexOfId(id);
    if (index < 0) return kInvalidArgument;
    applyHostValue(index, value);
    return kResultOk;
}

void VantrelComponent::applyHostValue(int32_t index, double normalized) {
    // Hosts hand the coefficients' reported motion back to the controller;
    // the engine's own values stay.
    if (!product::isAutomatable(index) || !(normalized == normalized)) return;
    const float value = valueFromNormalized(index, normalized);
    if (!sameSetting(index, value, engine.parameter(index))) engine.setParameter(index, value);
}

TResult VantrelComponent::setComponentHandler(IComponentHandler* newHandler) {
    if (newHandler == handler) return kResultOk;
    if (newHandler) newHandler->addRef();
    if (handler) handler->release();
    handler = newHandler;
    return kResultOk;
}

IPlugView* VantrelComponent::createView(FIDString name) {
    if (!name || std::strcmp(name, kViewTypeEditor) != 0) return nullptr;
    return createEditorView(*this);
}

TResult VantrelComponent::setSeed(uint64_t seed) {
    engine.seed(seed);
    return kResultOk;
}

float VantrelComponent::parameterValue(int32_t index) const {
    return isParameterIndex(index) ? engine.parameter(index) : 0.0f;
}

void VantrelComponent::parameterText(int32_t index, char* text, std::size_t size) const {
    if (!product::formatValue(index, parameterValue(index), hostProvidesTempo(), text, size) && text && size > 0) {
        text[0] = '\0';
    }
}

void VantrelComponent::beginEdit(int32_t index) {
    if (handler && product::isAutomatable(index)) handler->beginEdit(product::parameter(index).id);
}

void VantrelComponent::performEdit(int32_t index, float value) {
    if (!product::isAutomatable(index)) return;
    engine.setParameter(index, value);
    if (handler)
        handler->performEdit(product::parameter(index).id, normalizedFromValue(index, engine.parameter(index)));
}

void VantrelComponent::endEdit(int32_t index) {
    if (handler && product::isAutomatable(index)) handler->endEdit(product::parameter(index).id);
}

}  // namespace vantrel::vst3fx
