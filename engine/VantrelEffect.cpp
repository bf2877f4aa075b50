// Construction, parameters and identity of the effect. The audio path is in
// VantrelEffectProcess.cpp, the tempo decisions in VantrelEffectTempo.cpp.
#include "engine/VantrelEffect.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/BuildVariant.h"
#include "platform/vst2/text_copy.h"
#include "plugins/vst2/vendor_calls.h"

namespace {

const char* const kInitialProgramName = "with motors";
const char* const kErrorText = "You have been marrowvaned.";
const char* const kVendorString = "Marrowvane";
const char* const kProductString = "Omnifray";

// Capabilities answered yes, in the order they are compared. The mono build
// answers yes only to the first kBuild.numCapabilities of them.
const char* const kCapabilities[] = {
    "receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "mixDryWet", "1in1out", "1in2out", "2in2out",
};

}  // namespace

VantrelEffect::VantrelEffect(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {
    setNumInputs(kBuild.numChannels);
    setNumOutputs(kBuild.numChannels);
    setUniqueID(kBuild.uniqueID);
    // The stereo build can also be fed one channel.
    if (kBuild.numChannels == 2) canMono(true);
    initialise();
    numChannels = kBuild.numChannels;
}

VantrelEffect::~VantrelEffect() {
    delete[] programName;
    programName = nullptr;
    delete rateTable;
    rateTable = nullptr;
}

void VantrelEffect::initialise() {
    storeParameter(kA0, vantrel::kDefaultCoefficient);
    storeParameter(kA1, vantrel::kDefaultCoefficient);
    storeParameter(kA2, vantrel::kDefaultCoefficient);
    storeParameter(kB1, vantrel::kDefaultCoefficient);
    storeParameter(kB2, vantrel::kDefaultCoefficient);
    storeParameter(kRate, vantrel::kDefaultRate);
    storeParameter(kTempo, 0.0f);
    storeParameter(kSmoothing, vantrel::kDefaultSmoothing);

    canProcessReplacing(true);

    // Any buffer that cannot be obtained makes the whole construction fail;
    // main then deletes the object, and the destructor frees what was obtained.
    programName = new (std::nothrow) char[kProgramNameSize];
    if (programName)
        vst2::copyText(programName, kInitialProgramName, kProgramNameSize);
    else
        outOfMemory = true;

    rateTable = new (std::nothrow) SyncRateTable;
    if (!rateTable || !rateTable->isComplete()) outOfMemory = true;

    // The first processed sample starts a cycle.
    cycleCountdown = 1;
    smoothingCountdown = 1;
    smoothingLength = 1;

    suspend();
    initialiseTempo();
}

void VantrelEffect::setParameter(VstInt32 index, float value) {
    if (vantrel::isParameterIndex(index)) storeParameter(index, value);
}

float VantrelEffect::getParameter(VstInt32 index) {
    // Index 0 and every index out of range read the rate.
    if (index >= kTempo && index < kNumParams) return parameterValue(index);
    return parameterValue(kRate);
}

void VantrelEffect::setProgramName(char* name) {
    // Names longer than the buffer keep their first kProgramNameSize - 1 characters.
    vst2::copyText(programName, name, kProgramNameSize);
}

void VantrelEffect::getProgramName(char* name) { vst2::copyText(name, programName, kProgramNameSize); }

void VantrelEffect::getParameterLabel(VstInt32 index, char* label) {
    if (vantrel::isParameterIndex(index)) vst2::copyText(label, vantrel::kParameterInfo[index].label, kVstMaxParamStrLen);
}

void VantrelEffect::getParameterName(VstInt32 index, char* text) {
    if (vantrel::isParameterIndex(index)) vst2::copyText(text, vantrel::kParameterInfo[index].name, kVstMaxParamStrLen);
}

void VantrelEffect::getParameterDisplay(VstInt32 index, char* text) {
    if (!vantrel::isParameterIndex(index)) return;
    const float value = parameterValue(index);
    switch (index) {
        case kRate:
            vst2::copyText(text, rateTable->labelFor(value), kVstMaxParamStrLen);
            break;
        case kTempo:
            if (vantrel::followsHostTempo(value, hostSendsTimeInfo))
                vst2::copyText(text, vantrel::kTempoAutoText, kVstMaxParamStrLen);
            else
                std::snprintf(text, kVstMaxParamStrLen, "%.3f", vantrel::tempoBpmFromValue(value));
            break;
        case kSmoothing:
            std::snprintf(text, kVstMaxParamStrLen, "%.0f %%", double(value) * 100.0);
            break;
        default:
            std::snprintf(text, kVstMaxParamStrLen, "%.3f", double(value));
            break;
    }
}

void VantrelEffect::suspend() {
    for (int c = 0; c < kMaxChannels; ++c) x1[c] = x2[c] = y1[c] = y2[c] = 0.0f;
    for (int k = 0; k < kNumCoefficients; ++k) prevCoefficients[k] = targetCoefficients[k] = 0.0f;
}

void VantrelEffect::resume() { resyncPending = true; }

bool VantrelEffect::fillPin(VstInt32 index, VstPinProperties* properties, const char* labelFormat,
                            const char* shortFormat) {
    // kMaxChannels bounds the number for the pin texts' fixed sizes.
    if (index < 0 || index >= numChannels || index >= kMaxChannels) return false;
    // Pins are numbered from 1 for people; the mono build's one pin is "1".
    const long number = long(index) + 1;
    std::snprintf(properties->label, sizeof properties->label, labelFormat, number);
    std::snprintf(properties->shortLabel, sizeof properties->shortLabel, shortFormat, number);
    properties->flags = kVstPinIsActive | (numChannels == 2 ? kVstPinIsStereo : 0);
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
    vst2::copyText(text, kVendorString, kVstMaxVendorStrLen);
    return true;
}

bool VantrelEffect::getProductString(char* text) {
    vst2::copyText(text, kProductString, kVstMaxVendorStrLen);
    return true;
}

VstInt32 VantrelEffect::getVendorVersion() { return kVendorVersion; }

VstInt32 VantrelEffect::canDo(char* text) {
    // Exact, whole-text, case-sensitive matches only; never "don't know".
    for (int i = 0; i < kBuild.numCapabilities; ++i) {
        if (std::strcmp(text, kCapabilities[i]) == 0) return 1;
    }
    return -1;
}

VstIntPtr VantrelEffect::vendorSpecific(VstInt32 index, VstIntPtr, void* ptr, float) {
    if (index != kVendorSeedTag || !ptr) return 0;
    uint64_t seed;
    std::memcpy(&seed, ptr, sizeof seed);  // the host's variable need not be aligned
    seedRandom(seed);
    return 1;
}
