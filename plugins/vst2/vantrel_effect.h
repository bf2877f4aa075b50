// The effect as a VST 2 host meets it: the AudioEffectX that owns the
// engine, answers the host's identity and text requests, and translates the
// host's time record into the host timeline per block.
#pragma once

#include <cstdint>

#include "engine/sync_rate_table.h"
#include "engine/engine.h"
#include "engine/parameters.h"
#include "platform/vst2/audio_effect_x.h"
#include "product/version.h"
#include "timeline/host_timeline.h"

// The program name's buffer: the interface's bound for program names.
constexpr std::size_t kProgramNameSize = kVstMaxProgNameLen;

class VantrelEffect : public AudioEffectX {
public:
    static constexpr VstInt32 kNumPrograms = 1;
    static constexpr VstInt32 kVendorVersion = vantrel::product::vst2VendorVersion(vantrel::product::kVersion);
    // Requested from the host at each block start: time signature, bars,
    // tempo, position and the transport-changed bit.
    static constexpr VstInt32 kTimeInfoMask =
        kVstTimeSigValid | kVstBarsValid | kVstTempoValid | kVstPpqPosValid | kVstTransportChanged;

    explicit VantrelEffect(audioMasterCallback audioMaster);
    ~VantrelEffect() override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setSampleRate(float newSampleRate) override;
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    void suspend() override;
    void resume() override;
    bool getInputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getErrorText(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;
    // vantrel::vst2calls::kSeedTag with ptr at a uint64_t seeds the target
    // generator (answer 1); other calls answer as the base does.
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // True when construction could not obtain everything it needs; main then
    // deletes the object and gives the host no plug-in.
    bool constructionFailed() const { return outOfMemory; }

    // Distance in samples from the record's position to the next bar line;
    // 0 without a usable record. Never negative.
    static VstInt32 samplesUntilNextBar(const VstTimeInfo* info);

    // The engine, for observers.
    const vantrel::Engine& engine() const { return fx; }

protected:
    void markConstructionFailed() { outOfMemory = true; }
    vantrel::Engine& mutableEngine() { return fx; }
    // What getParameter answers for index.
    float parameterAnswer(VstInt32 index) const;
    // What effGetParamDisplay answers for index, into text (size bytes);
    // nothing written for an index out of range.
    void parameterDisplay(VstInt32 index, char* text, std::size_t size) const;

private:
    void startTempo();
    void processBlock(float** inputs, float** outputs, VstInt32 sampleFrames, bool replacing);
    bool fillPin(VstInt32 index, VstPinProperties* properties, const char* labelFormat, const char* shortFormat);

    vantrel::Engine fx;
    vantrel::HostTimeline timeline{fx, vantrel::HostClock::kFlaggedRecords};
    char programName[kProgramNameSize] = {};
    bool outOfMemory = false;

public:
    // 1 when the host answered that it sends time information.
    int32_t hostSendsTimeInfo = 0;
};
