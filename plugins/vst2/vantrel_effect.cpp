// Construction, parameters, identity and the vendor call. The
// audio and tempo glue is in vantrel_effect_tempo.cpp.
#include "plugins/vst2/vantrel_effect.h"

#include <cstdio>
#include <cstring>

#include "platform/vst2/text_copy.h"
#include "plugins/vst2/build_variant.h"
#include "plugins/vst2/parameter_names.h"
#include "plugins/vst2/vendor_calls.h"
#include "product/identity.h"
#include "product/parameter_text.h"

namespace {

const char* const kInitialProgramName = "with motors";
const char* const kErrorText = "You have been marrowvaned.";

// Capabilities answered yes, in the order they are compared. The mono build
// answers yes only to the first kBuild.numCapabilities of them.
const char* const kCapabilities[] = {
    "receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "mixDryWet", "1in1out", "1in2out", "2in2out",
};

}  // namespace

VantrelEffect::VantrelEffect(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams), fx(kBuild.numChannels) {
    setNumInputs(kBuild.numChannels);
    setNumOutputs(kBuild.numChannels);
    setUniqueID(kBuild.uniqueID);
    // The stereo build can also be fed one channel.
    if (kBuild.numChannels == 2) canMono(true);
    canProcessReplacing(true);
    vst2::copyText(programName, kInitialProgramName, kProgramNameSize);
    startTempo();
}

VantrelEffect::~VantrelEffect() = default;

void VantrelEffect::setParameter(VstInt32 index, float value) { fx.setParameter(index, value); }

float VantrelEffect::parameterAnswer(VstInt32 index) const {
    // Index 0 and every index out of range read the rate.
    if (index >= kTempo && index < kNumParams) return fx.parameter(index);
    return fx.parameter(kRate);
}

float VantrelEffect::getParameter(VstInt32 index) { return parameterAnswer(index); }

void VantrelEffect::setSampleRate(float newSampleRate) {
    AudioEffectX::setSampleRate(newSampleRate);
    fx.setSampleRate(newSampleRate);
}

void VantrelEffect::setProgramName(char* name) {
    // Names longer than the buffer keep their first kProgramNameSize - 1 characters.
    vst2::copyText(programName, name, kProgramNameSize);
}

void VantrelEffect::getProgramName(char* name) { vst2::copyText(name, programName, kProgramNameSize); }

void VantrelEffect::getParameterLabel(VstInt32 index, char* label) {
    if (vantrel::isParameterIndex(index)) vantrel::vst2text::parameterLabel(index, label, kVstMaxParamStrLen);
}

void VantrelEffect::getParameterName(VstInt32 index, char* text) {
    if (vantrel::isParameterIndex(index)) vantrel::vst2text::parameterName(index, text, kVstMaxParamStrLen);
}

void VantrelEffect::parameterDisplay(VstInt32 index, char* text, std::size_t size) const {
    if (vantrel::isParameterIndex(index))
        vantrel::product::formatValue(index, fx.parameter(index), fx.hostProvidesTempo(), text, size);
}

void VantrelEffect::getParameterDisplay(VstInt32 index, char* text) {
    parameterDisplay(index, text, kVstMaxParamStrLen);
}

void VantrelEffect::suspend() { fx.suspend(); }

void VantrelEffect::resume() { fx.resume(); }

bool VantrelEffect::fillPin(VstInt32 index, VstPinProperties* properties, const char* labelFormat,
                            const char* shortFormat) {
    const int32_t channels = fx.channels();
    // kMaxChannels bounds the number for the pin texts' fixed sizes.
    if (index < 0 || index >= channels || index >= vantrel::kMaxChannels) return false;
    // Pins are numbered from 1 for people; the mono build's one pin is "1".
    const long number = long(index) + 1;
    std::snprintf(properties->label, sizeof properties->label, labelFormat, number);
    std::snprintf(properties->shortLabel, sizeof properties->shortLabel, shortFormat, number);
    properties->flags = kVstPinIsActive | (channels == 2 ? kVstPinIsStereo : 0);
    return true;
}

bool VantrelEffect::getInputProperties(VstInt32 index, VstPinProperties* properties) {
    return fillPin(index, properties, "Vantrel input %ld", "in %ld");
}

bool VantrelEffect::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    return fillPin(index, properties, "Vantrel output %ld", "out %ld");
}

bool VantrelEffect::getEffectName(char* name) {
    vst2::copyText(name, kBuild.effectName, kVstMaxEffectNameLen);
    return true;
}

bool VantrelEffect::getErrorText(char* text) {
    vst2::copyText(text, kErrorText, kVstMaxVendorStrLen);
    return true;
}

bool VantrelEffect::getVendorString(char* text) {
    vst2::copyText(text, vantrel::product::kMaker, kVstMaxVendorStrLen);
    return true;
}

bool VantrelEffect::getProductString(char* text) {
    vst2::copyText(text, vantrel::product::kProductLine, kVstMaxVendorStrLen);
    return true;
}

VstInt32 VantrelEffect::getVendorVersion() { return kVendorVersion; }

VstIntPtr VantrelEffect::vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    if (index != vantrel::vst2calls::kSeedTag || ptr == nullptr)
        return AudioEffectX::vendorSpecific(index, value, ptr, opt);
    uint64_t seed = 0;
    std::memcpy(&seed, ptr, sizeof seed);  // the caller's pointer need not be aligned
    fx.seed(seed);
    return 1;
}

VstInt32 VantrelEffect::canDo(char* text) {
    // Exact, whole-text, case-sensitive matches only; never "don't know".
    for (int i = 0; i < kBuild.numCapabilities; ++i) {
        if (std::strcmp(text, kCapabilities[i]) == 0) return 1;
    }
    return -1;
}
