#include "tools/render/host_timeline.h"

#include <cmath>

namespace vantrel::render {

HostTimeline::HostTimeline(double sampleRate, double tempoBpm) : sampleRate(sampleRate), tempoBpm(tempoBpm) { fill(); }

VstIntPtr HostTimeline::tempoAtAnswer() const { return static_cast<VstIntPtr>(std::llround(tempoBpm * 10000.0)); }

void HostTimeline::advance(int64_t frames) {
    if (frames < 0) frames = 0;
    samplePosition += frames;
    firstBlock = false;
    fill();
}

void HostTimeline::fill() {
    info = VstTimeInfo{};
    info.samplePos = static_cast<double>(samplePosition);
    info.sampleRate = sampleRate;
    info.tempo = tempoBpm;
    // Quarter notes since the start; the bar starts on the last multiple of
    // the bar length at or before it.
    // Formed as one division so that positions on a beat come out exact.
    info.ppqPos = info.samplePos * tempoBpm / (60.0 * sampleRate);
    info.barStartPos = std::floor(info.ppqPos / kBeatsPerBar) * kBeatsPerBar;
    info.timeSigNumerator = kBeatsPerBar;
    info.timeSigDenominator = kBeatUnit;
    info.flags = kSteadyFlags | (firstBlock ? kVstTransportChanged : 0);
}

}  // namespace vantrel::render
