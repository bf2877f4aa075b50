// The tempo that sizes the cycles: decided at construction and at every block
// start, from the host's time information or from the tempo parameter; and
// the distance to the next bar line for the bar alignment.
#include <cmath>

#include "engine/VantrelEffect.h"
#include "engine/saturate.h"

namespace {

const char* const kSendTimeInfoCapability = "sendVstTimeInfo";
constexpr float kPerMinute = 1.0f / 60.0f;          // bpm to beats per second
constexpr float kTempoAtToBeatsPerSecond = 1.0f / 600000.0f;  // tempoAt answers bpm x 10000
constexpr int32_t kDefaultBeatsPerBar = 4;

}  // namespace

void VantrelEffect::initialiseTempo() {
    hostSendsTimeInfo = canHostDo(kSendTimeInfoCapability) ? 1 : 0;
    if (hostSendsTimeInfo == 1) beatsPerSecond = float(double(tempoAt(0)) * double(kTempoAtToBeatsPerSecond));
    if (hostSendsTimeInfo != 1 || !(beatsPerSecond > 0.0f)) {
        // No usable host tempo: start at 120 bpm on the tempo parameter.
        VantrelEffect::setParameter(kTempo, vantrel::kFallbackTempoValue);
        beatsPerSecond = parameterBeatsPerSecond();
    }
    // Two effects built in the same second still move differently.
    random.seed64(clockSeed(this));
}

float VantrelEffect::parameterBeatsPerSecond() const {
    return float(vantrel::tempoBpmFromValue(parameterValue(kTempo)) * double(kPerMinute));
}

void VantrelEffect::decideTempo() {
    const float tempoValue = parameterValue(kTempo);
    timeInfo = nullptr;
    if (vantrel::followsHostTempo(tempoValue, hostSendsTimeInfo)) timeInfo = getTimeInfo(kTimeInfoMask);

    if (!timeInfo) {
        beatsPerSecond = parameterBeatsPerSecond();
        resyncPending = false;
        return;
    }
    // Host tempo; a record without a usable tempo runs at the parameter's
    // tempo for 0, 39 bpm.
    beatsPerSecond = (timeInfo->flags & kVstTempoValid) ? float(timeInfo->tempo * double(kPerMinute))
                                                       : parameterBeatsPerSecond();
    if (!(beatsPerSecond > 0.0f)) beatsPerSecond = parameterBeatsPerSecond();
    if (timeInfo->flags & kVstTransportChanged) {
        // Playback started, stopped or jumped: start an aligned cycle now.
        resyncPending = true;
        cycleCountdown = 0;
    }
}

VstInt32 VantrelEffect::samplesUntilNextBar(const VstTimeInfo* info) {
    if (!info || !(info->flags & kVstTempoValid)) return 0;
    const double hostBeatsPerSecond = info->tempo * (1.0 / 60.0);
    const double barStart = (info->flags & kVstBarsValid) ? info->barStartPos : 0.0;
    const double position = (info->flags & kVstPpqPosValid) ? info->ppqPos : 0.0;
    const double beatsPerBar = ((info->flags & kVstTimeSigValid) && info->timeSigNumerator > 0)
                                   ? double(info->timeSigNumerator)
                                   : double(kDefaultBeatsPerBar);

    double beatsLeft = 0.0;
    if (position != barStart) {
        // Bring the distance into 0..beatsPerBar, both ends included: a
        // negative distance moves up by whole bars to 0 or above, one beyond
        // a bar moves down by whole bars to at most one bar.
        beatsLeft = barStart + beatsPerBar - position;
        if (beatsLeft < 0.0) {
            beatsLeft = std::fmod(beatsLeft, beatsPerBar);
            if (beatsLeft < 0.0) beatsLeft += beatsPerBar;
        } else if (beatsLeft > beatsPerBar) {
            beatsLeft = std::fmod(beatsLeft, beatsPerBar);
            if (beatsLeft == 0.0) beatsLeft = beatsPerBar;
        }
    }
    // Positions or tempos a host cannot mean (non-finite anywhere) end here
    // as a non-finite count: no alignment.
    const double samples = beatsLeft * info->sampleRate / hostBeatsPerSecond;
    if (!std::isfinite(samples) || samples < 0.0) return 0;
    return vantrel::truncateToCount(samples);
}
