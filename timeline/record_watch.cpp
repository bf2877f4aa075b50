#include "timeline/record_watch.h"

#include "timeline/jump.h"

namespace vantrel {

double quartersPerSample(const Transport& t) {
    return t.tempoValid && t.sampleRate > 0.0 ? t.tempoBpm / 60.0 / t.sampleRate : 0.0;
}

void RecordWatch::next(Transport* record, uint32_t frames) {
    if (!record) {
        reset();
        return;
    }
    Transport& t = *record;
    const bool jumped = hasExpected && t.positionValid && isJump(t.positionQuarters - expectedQuarters);
    t.transportChanged = t.playing && (!wasPlaying || jumped);

    wasPlaying = t.playing;
    const double step = quartersPerSample(t);
    hasExpected = t.playing && t.positionValid && step > 0.0;
    if (hasExpected) expectedQuarters = t.positionQuarters + step * double(frames);
}

Transport transportAt(const Transport& blockStart, uint32_t offset) {
    Transport t = blockStart;
    if (offset == 0) return t;
    if (t.positionValid) t.positionQuarters += quartersPerSample(t) * double(offset);
    t.transportChanged = false;
    return t;
}

}  // namespace vantrel
