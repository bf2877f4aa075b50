#include "timeline/host_timeline.h"

#include "engine/parameters.h"

namespace vantrel {

void HostTimeline::start(bool hostReports, float hostBeatsPerSecond) {
    // No usable host tempo: start at 120 bpm on the tempo parameter.
    if (!hostReports || !(hostBeatsPerSecond > 0.0f)) fx.setParameter(kTempo, kFallbackTempoValue);
    fx.startTempo(hostReports, hostBeatsPerSecond);
}

void HostTimeline::holdFallbackTempo() {
    // Record hosts without a record this block run at the parameter's own
    // tempo instead (39 bpm for "auto"): they tell each block afresh.
    if (clock != HostClock::kPositions) return;
    if (fx.parameter(kTempo) == 0.0f && !(fx.hostProvidesTempo() && carried.known()))
        fx.setParameter(kTempo, kFallbackTempoValue);
}

void HostTimeline::record(const Transport* hostRecord) {
    hasRecord = hostRecord != nullptr;
    if (hasRecord) blockRecord = *hostRecord;
}

void HostTimeline::beginBlock(float* const* in, float* const* out, uint32_t blockFrames, bool replace) {
    frames = blockFrames;
    done = 0;
    finished = false;
    replacing = replace;
    haveInputs = in != nullptr;
    haveOutputs = out != nullptr;
    // A VST 2 host flags its changes itself; a CLAP host's are derived.
    if (clock == HostClock::kRecords) watch.next(hasRecord ? &blockRecord : nullptr, frames);
    // The host's arrays are read only where the engine would read them.
    for (int c = 0; c < fx.channels(); ++c) {
        inputs[c] = haveInputs && frames > 0 ? in[c] : nullptr;
        outputs[c] = haveOutputs && frames > 0 ? out[c] : nullptr;
    }
}

void HostTimeline::runUntil(uint32_t at) {
    if (finished || at <= done) return;
    const uint32_t end = at < frames ? at : frames;
    runSpan(done, end - done);
    done = end;
    finished = end == frames;
}

void HostTimeline::finishBlock() {
    if (finished) return;
    runSpan(done, frames - done);
    done = frames;
    finished = true;
}

const Transport* HostTimeline::spanTransport(uint32_t offset) {
    switch (clock) {
        case HostClock::kFlaggedRecords:
            // Asked for only while the tempo follows the host.
            return hasRecord ? &blockRecord : nullptr;
        case HostClock::kRecords:
            // The record counts only while the tempo follows the host.
            if (!hasRecord || !fx.followsHostTempo()) return nullptr;
            span = transportAt(blockRecord, offset);
            return &span;
        case HostClock::kPositions:
            if (!carried.known()) return nullptr;
            // The transport change is taken whether or not the tempo follows
            // the host, so that a later switch to "auto" does not meet a
            // stale one.
            span = carried.takeTransport(rate);
            return fx.followsHostTempo() ? &span : nullptr;
    }
    return nullptr;
}

void HostTimeline::runSpan(uint32_t offset, uint32_t spanFrames) {
    const Transport* transport = spanTransport(offset);
    float* in[kMaxChannels] = {};
    float* out[kMaxChannels] = {};
    for (int c = 0; c < fx.channels(); ++c) {
        in[c] = inputs[c] ? inputs[c] + offset : nullptr;
        out[c] = outputs[c] ? outputs[c] + offset : nullptr;
    }
    fx.process(transport, haveInputs ? in : nullptr, haveOutputs ? out : nullptr, int32_t(spanFrames), replacing);
    if (clock == HostClock::kPositions) carried.advance(spanFrames, rate);
}

}  // namespace vantrel
