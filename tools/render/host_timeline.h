// The render host's transport: a steady tempo in 4/4 from position 0,
// playing from the first block on. It fills the time record that the host
// hands to the effect at each block start.
#pragma once

#include <cstdint>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::render {

class HostTimeline {
public:
    static constexpr int32_t kBeatsPerBar = 4;
    static constexpr int32_t kBeatUnit = 4;
    // Flags of every record; the first also carries kVstTransportChanged.
    static constexpr VstInt32 kSteadyFlags =
        kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;

    HostTimeline(double sampleRate, double tempoBpm);

    // The record for the block that starts at the current position.
    const VstTimeInfo& current() const { return info; }
    // The tempo answer to audioMasterTempoAt: beats per minute * 10000.
    VstIntPtr tempoAtAnswer() const;
    // Moves the transport on by one block of `frames` samples.
    void advance(int64_t frames);
    int64_t position() const { return samplePosition; }

private:
    void fill();

    double sampleRate;
    double tempoBpm;
    int64_t samplePosition = 0;
    bool firstBlock = true;
    VstTimeInfo info{};
};

}  // namespace vantrel::render
