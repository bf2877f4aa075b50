// The audio path: cycles and the coefficient glide around the filter. The
// block is cut into spans without a cycle start inside them; filter.cpp
// filters each span.
#include <algorithm>

#include "engine/sync_rate_table.h"
#include "engine/engine.h"
#include "engine/saturate.h"

namespace vantrel {

namespace {

// rand() x 1/32767 maps the generator's 0..32767 onto 0..1.
constexpr float kTargetScale = 1.0f / float(Random::kMax);

}  // namespace

void Engine::startCycle(float rate) {
    const float factor = rateFactorFor(parameter(kRate));
    const int32_t cycleLength = truncateToCount((double(rate) / double(beatRate)) / double(factor));
    cycleCount = cycleLength;
    if (resyncPending) {
        // Shorten this cycle so that the following ones, cycleLength apart,
        // fall on the next bar line, counted from the block's first sample.
        // Without a cycle grid (length 0 or less) the next sample starts the
        // next cycle.
        cycleCount =
            cycleLength > 0 ? samplesUntilNextBar(hasBlockTransport ? &blockTransport : nullptr) % cycleLength : 0;
    }
    resyncPending = false;

    const int32_t length = truncateToCount(double(cycleCount) * double(parameter(kSmoothing)));
    glideCount = length;
    glideSteps = length == 0 ? 1 : length;

    for (int k = 0; k < kNumCoefficients; ++k) prevCoefficients[k] = parameter(kA0 + k);
    for (int k = 0; k < kNumCoefficients; ++k) targets[k] = float(random.next()) * kTargetScale;
    announceCoefficientsMoved();
}

void Engine::process(const Transport* transport, float** inputs, float** outputs, int32_t frames, bool replacing) {
    float rate = sampleRate;
    if (!(rate > 0.0f)) rate = kFallbackSampleRate;
    decideTempo(transport);

    const int channels = numChannels == 2 ? 2 : 1;
    if (frames <= 0 || !inputs || !outputs) return;
    for (int c = 0; c < channels; ++c) {
        if (!inputs[c] || !outputs[c]) return;
    }
    const FilterSpan holding = filterSpanFor(false, channels, replacing, filterPath);
    const FilterSpan gliding = filterSpanFor(true, channels, replacing, filterPath);

    FilterHistory history[kMaxChannels];
    for (int c = 0; c < channels; ++c) history[c] = filterHistory[c];

    for (int32_t i = 0; i < frames;) {
        if (--cycleCount <= 0) startCycle(rate);
        // This sample and the ones before the next cycle start, which comes
        // cycleCount samples on (the next sample when it is 1 or less).
        const int64_t untilCycleStart = std::max<int32_t>(cycleCount, 1);
        const bool glideRunning = glideCount >= 0;
        int64_t span = std::min<int64_t>(frames - i, untilCycleStart);
        if (glideRunning) span = std::min<int64_t>(span, int64_t(glideCount) + 1);
        cycleCount -= int32_t(span - 1);

        Coefficients coefficients;
        for (int k = 0; k < kNumCoefficients; ++k) coefficients.c[k] = parameter(kA0 + k);
        Glide glide = {glideCount, glideSteps, prevCoefficients, targets};
        (glideRunning ? gliding : holding)(coefficients, glide, history, inputs, outputs, i, i + int32_t(span));
        if (glideRunning) {
            glideCount = glide.countdown;
            for (int k = 0; k < kNumCoefficients; ++k) storeParameter(kA0 + k, coefficients.c[k]);
            announceCoefficientsMoved();
        }
        i += int32_t(span);
    }

    for (int c = 0; c < channels; ++c) filterHistory[c] = history[c];
}

}  // namespace vantrel
