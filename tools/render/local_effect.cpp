#include "tools/render/local_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/parameters.h"
#include "plugins/vst2/vendor_calls.h"
#include "tools/render/host_callback.h"
#include "tools/render/rate_value.h"
#include "tools/render/render_options.h"

namespace vantrel::render {

namespace {

constexpr std::size_t kDisplayBytes = 256;

// The callback carries no context of its own, so the transport of the one
// instance playing lives here.
HostTimeline* gTimeline = nullptr;
VstTimeInfo gTimeRecord{};

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    return answerAsTimelineHost(opcode, ptr, gTimeline, gTimeRecord);
}

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string parameterDisplay(AEffect* effect, VstInt32 index) {
    char text[kDisplayBytes] = {};
    dispatch(effect, effGetParamDisplay, index, 0, text);
    text[kDisplayBytes - 1] = '\0';
    return text;
}

// Finds the rate value whose display is `label` among the effect's own
// displays of every table entry; leaves the rate at that value.
bool setRateByLabel(AEffect* effect, const std::string& label, std::string& error) {
    std::vector<std::string> labels;
    for (int k = 0; k < kNumSyncRates; ++k) {
        effect->setParameter(effect, kRate, rateValueForIndex(k));
        labels.push_back(parameterDisplay(effect, kRate));
    }
    const int found = findRateLabel(labels, label);
    if (found < 0) {
        error = "--rate " + label + ": not a rate; the rates are " + joinLabels(labels);
        return false;
    }
    effect->setParameter(effect, kRate, rateValueForIndex(found));
    return true;
}

}  // namespace

bool LocalEffect::load(const std::string& path, const std::string& shown, std::string& error) {
    name = shown.empty() ? path : shown;
    if (!library.load(path, name)) {
        error = library.error();
        return false;
    }
    return true;
}

bool LocalEffect::start(const EffectSettings& settings, float* coefficients, std::string& error) {
    stop();
    timeline = std::make_unique<HostTimeline>(settings.sampleRate, settings.hostTempoBpm);
    gTimeline = timeline.get();
    AEffect* made = library.entry()(hostCallback);
    if (made == nullptr || made->magic != kEffectMagic) {
        error = name + " gave no effect";
        return false;
    }
    effect = made;
    channelsIn = effect->numInputs;
    channelsOut = effect->numOutputs;
    if (channelsIn < 1 || channelsOut < 1 || channelsIn > kMaxInputChannels || channelsOut > kMaxInputChannels ||
        effect->numParams < kNumParams) {
        error = name + " is not an effect this host can drive";
        return false;
    }
    dispatch(effect, effOpen);
    dispatch(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(settings.sampleRate));
    dispatch(effect, effSetBlockSize, 0, settings.blockSize);
    block = settings.blockSize;
    if (settings.setSeed) {
        uint64_t seed = settings.seed;
        if (dispatch(effect, effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &seed) != 1) {
            error = name + " does not take a seed (--seed needs a Vantrel plug-in that knows it)";
            return false;
        }
    }
    if (settings.setSmoothing)
        effect->setParameter(effect, kSmoothing, static_cast<float>(settings.smoothingPercent / 100.0));
    if (settings.useParameterTempo) {
        float value = vantrel::tempoValueFromBpm(settings.parameterTempoBpm);
        // A value of exactly 0 would mean "follow the host"; the smallest
        // positive value stands for the same 39 bpm.
        if (value <= 0.0f) value = std::nextafter(0.0f, 1.0f);
        effect->setParameter(effect, kTempo, value);
    }
    if (!settings.rateLabel.empty() && !setRateByLabel(effect, settings.rateLabel, error)) return false;
    replacing = (effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing != nullptr;
    inPtr.assign(static_cast<std::size_t>(channelsIn), nullptr);
    outPtr.assign(static_cast<std::size_t>(channelsOut), nullptr);
    readCoefficients(coefficients);
    dispatch(effect, effMainsChanged, 0, 1);
    dispatch(effect, effStartProcess);
    running = true;
    return true;
}

void LocalEffect::readCoefficients(float* coefficients) {
    for (VstInt32 index = kA0; index <= kB2; ++index) coefficients[index - kA0] = effect->getParameter(effect, index);
}

bool LocalEffect::process(const float* const* in, float* const* out, int32_t frames, float* coefficients,
                          std::string& error) {
    if (!running) {
        error = name + " is not running";
        return false;
    }
    for (int32_t at = 0; at < frames; at += block) {
        const int32_t length = std::min(block, frames - at);
        for (int32_t c = 0; c < channelsIn; ++c) inPtr[c] = in[c] + at;
        for (int32_t c = 0; c < channelsOut; ++c) {
            outPtr[c] = out[c] + at;
            std::fill(outPtr[c], outPtr[c] + length, 0.0f);
        }
        // The plug-in interface takes non-const inputs; the effect reads them only.
        float** inputs = const_cast<float**>(inPtr.data());
        if (replacing)
            effect->processReplacing(effect, inputs, outPtr.data(), length);
        else
            effect->process(effect, inputs, outPtr.data(), length);
        timeline->advance(length);
        readCoefficients(coefficients);
        coefficients += kLoggedCoefficients;
    }
    return true;
}

void LocalEffect::stop() {
    if (effect != nullptr) {
        if (running) {
            dispatch(effect, effStopProcess);
            dispatch(effect, effMainsChanged, 0, 0);
        }
        running = false;
        dispatch(effect, effClose);
        effect = nullptr;
    }
    gTimeline = nullptr;
    timeline.reset();
}

}  // namespace vantrel::render
