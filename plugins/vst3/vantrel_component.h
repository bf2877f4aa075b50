// One VST 3 plug-in instance: a single object that is the component, its
// audio processor and its edit controller at once (the host finds the
// controller by queryInterface on the component), over one engine. The
// controller's values are the engine's atomic parameters, so there is no
// second copy to keep in step and no message between the halves.
// Threads, as VST 3 assigns them: setup, state, the controller and the view
// on the host's main thread; process on its audio thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/edit_controller.h"
#include "engine/engine.h"
#include "platform/vst3/vst3.h"
#include "plugins/vst3/seed_interface.h"
#include "product/variants.h"
#include "timeline/coefficient_report.h"
#include "timeline/host_timeline.h"

namespace vantrel::vst3fx {

class VantrelComponent final : public vst3::IComponent,
                               public vst3::IAudioProcessor,
                               public vst3::IEditController,
                               public vst3::IProcessContextRequirements,
                               public IVantrelSeed,
                               public EditController {
public:
    explicit VantrelComponent(const product::Variant& variant);
    VantrelComponent(const VantrelComponent&) = delete;
    VantrelComponent& operator=(const VantrelComponent&) = delete;

    // FUnknown
    vst3::TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    uint32_t VST3_CALL addRef() override;
    uint32_t VST3_CALL release() override;

    // IPluginBase (for the component and the controller alike)
    vst3::TResult VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::TResult VST3_CALL terminate() override;

    // IComponent
    vst3::TResult VST3_CALL getControllerClassId(vst3::TUID classId) override;
    vst3::TResult VST3_CALL setIoMode(vst3::IoMode mode) override;
    int32_t VST3_CALL getBusCount(vst3::MediaType type, vst3::BusDirection dir) override;
    vst3::TResult VST3_CALL getBusInfo(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                       vst3::BusInfo& bus) override;
    vst3::TResult VST3_CALL getRoutingInfo(vst3::RoutingInfo& inInfo, vst3::RoutingInfo& outInfo) override;
    vst3::TResult VST3_CALL activateBus(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                        vst3::TBool state) override;
    vst3::TResult VST3_CALL setActive(vst3::TBool state) override;
    // setState and getState serve the component and the controller alike:
    // both save the whole state, so either restores it.
    vst3::TResult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::TResult VST3_CALL getState(vst3::IBStream* state) override;

    // IAudioProcessor
    vst3::TResult VST3_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, int32_t numIns,
                                               vst3::SpeakerArrangement* outputs, int32_t numOuts) override;
    vst3::TResult VST3_CALL getBusArrangement(vst3::BusDirection dir, int32_t index,
                                              vst3::SpeakerArrangement& arr) override;
    vst3::TResult VST3_CALL canProcessSampleSize(int32_t symbolicSampleSize) override;
    uint32_t VST3_CALL getLatencySamples() override { return 0; }
    vst3::TResult VST3_CALL setupProcessing(vst3::ProcessSetup& setup) override;
    vst3::TResult VST3_CALL setProcessing(vst3::TBool state) override;
    vst3::TResult VST3_CALL process(vst3::ProcessData& data) override;
    uint32_t VST3_CALL getTailSamples() override { return vst3::kNoTail; }

    // IProcessContextRequirements
    uint32_t VST3_CALL getProcessContextRequirements() override;

    // IEditController
    vst3::TResult VST3_CALL setComponentState(vst3::IBStream* state) override;
    int32_t VST3_CALL getParameterCount() override;
    vst3::TResult VST3_CALL getParameterInfo(int32_t paramIndex, vst3::ParameterInfo& info) override;
    vst3::TResult VST3_CALL getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                  vst3::String128 string) override;
    vst3::TResult VST3_CALL getParamValueByString(vst3::ParamID id, vst3::TChar* string,
                                                  vst3::ParamValue& valueNormalized) override;
    vst3::ParamValue VST3_CALL normalizedParamToPlain(vst3::ParamID id, vst3::ParamValue valueNormalized) override;
    vst3::ParamValue VST3_CALL plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) override;
    vst3::ParamValue VST3_CALL getParamNormalized(vst3::ParamID id) override;
    vst3::TResult VST3_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::TResult VST3_CALL setComponentHandler(vst3::IComponentHandler* handler) override;
    vst3::IPlugView* VST3_CALL createView(vst3::FIDString name) override;

    // IVantrelSeed
    vst3::TResult VST3_CALL setSeed(uint64_t seed) override;

    // EditController: the editor's view, main thread. Its edits go to the
    // engine at once and to the host as begin, perform and end edit.
    float parameterValue(int32_t index) const override;
    void parameterText(int32_t index, char* text, std::size_t size) const override;
    void beginEdit(int32_t index) override;
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    bool hostProvidesTempo() const override { return true; }
    bool takeCoefficientsMoved() override { return engine.takeCoefficientsMoved(); }
    // The zoom chosen in the editor's menu, saved with the state.
    int editorZoom() const override { return zoom; }
    void setEditorZoom(int chosen) override { zoom = chosen; }

private:
    ~VantrelComponent() override;
    // The host's value for an automatable parameter; read-only ones and
    // values that select the setting already in place leave the engine alone.
    void applyHostValue(int32_t index, double normalized);
    void reportCoefficients(vst3::IParameterChanges* out, int32_t frames);
    bool loadState(vst3::IBStream* stream);

    std::atomic<uint32_t> refs{1};
    const product::Variant& kind;
    Engine engine;
    HostTimeline timeline{engine, HostClock::kRecords};
    CoefficientReport coefficients;
    double sampleRate = Engine::kFallbackSampleRate;
    bool initialized = false;
    bool active = false;
    vst3::IComponentHandler* handler = nullptr;
    int zoom = 0;  // the editor's zoom: 0 follows the host
};

}  // namespace vantrel::vst3fx
