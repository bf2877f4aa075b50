// The audio path: cycles, the coefficient glide and the biquad.
//
//   y[n] = (a1 x[n-1] + a2 x[n-2]) + a0 x[n] - b1 y[n-1] - b2 y[n-2]
//
// evaluated in that order in double precision from the float operands, with
// results below kFlushThreshold (and NaN) written and remembered as 0.
#include <algorithm>
#include <cmath>

#include "engine/VantrelEffect.h"
#include "engine/saturate.h"

namespace {

// rand() x 1/32767 maps the generator's 0..32767 onto 0..1.
constexpr float kTargetScale = 1.0f / float(VantrelRandom::kMax);

struct Coefficients {
    float a0, a1, a2, b1, b2;
};

struct History {
    float x1, x2, y1, y2;
};

inline double biquad(const Coefficients& c, const History& h, float x) {
    return (double(c.a1) * h.x1 + double(c.a2) * h.x2) + double(c.a0) * x - double(c.b1) * h.y1 -
           double(c.b2) * h.y2;
}

inline double flushTiny(double y) { return std::fabs(y) >= VantrelEffect::kFlushThreshold ? y : 0.0; }

inline void remember(History& h, float x, double y) {
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = float(y);
}

template <bool kReplacing>
inline void write(float* out, int32_t i, double y) {
    out[i] = kReplacing ? float(y) : float(double(out[i]) + y);
}

// Filters samples [begin, end) of one or two channels with fixed
// coefficients. The history lives in locals for the span, so the recursion
// runs from registers.
template <int kChannels, bool kReplacing>
void filterSpan(const Coefficients& k, History* history, float** inputs, float** outputs, int32_t begin,
                int32_t end) {
    const float* in0 = inputs[0];
    const float* in1 = inputs[kChannels - 1];
    float* out0 = outputs[0];
    float* out1 = outputs[kChannels - 1];
    History h0 = history[0];
    History h1 = history[kChannels - 1];
    for (int32_t i = begin; i < end; ++i) {
        // Every input is read before any output is written, so in-place and
        // crossed buffers work.
        const float x0 = in0[i];
        const float x1 = in1[i];
        const double y0 = flushTiny(biquad(k, h0, x0));
        write<kReplacing>(out0, i, y0);
        remember(h0, x0, y0);
        if (kChannels == 2) {
            const double y1 = flushTiny(biquad(k, h1, x1));
            write<kReplacing>(out1, i, y1);
            remember(h1, x1, y1);
        }
    }
    history[0] = h0;
    if (kChannels == 2) history[1] = h1;
}

using FilterSpan = void (*)(const Coefficients&, History*, float**, float**, int32_t, int32_t);

FilterSpan filterFor(int channels, bool replacing) {
    if (channels == 2) return replacing ? filterSpan<2, true> : filterSpan<2, false>;
    return replacing ? filterSpan<1, true> : filterSpan<1, false>;
}

}  // namespace

void VantrelEffect::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
    replacing = false;
    processBlock(inputs, outputs, sampleFrames);
}

void VantrelEffect::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    replacing = true;
    processBlock(inputs, outputs, sampleFrames);
}

void VantrelEffect::startCycle(float sampleRate) {
    const float factor = rateTable->factors[rateIndex(parameterValue(kRate))];
    const int32_t cycleLength = vantrel::truncateToCount((double(sampleRate) / double(beatsPerSecond)) / double(factor));
    cycleCountdown = cycleLength;
    if (resyncPending) {
        // Shorten this cycle so that the following ones, cycleLength apart,
        // fall on the next bar line. Without a cycle grid (length 0 or less)
        // the next sample starts the next cycle.
        cycleCountdown = cycleLength > 0 ? samplesUntilNextBar(timeInfo) % cycleLength : 0;
    }
    resyncPending = false;

    const int32_t glideLength =
        vantrel::truncateToCount(double(cycleCountdown) * double(parameterValue(kSmoothing)));
    smoothingCountdown = glideLength;
    smoothingLength = glideLength == 0 ? 1 : glideLength;

    for (int k = 0; k < kNumCoefficients; ++k) prevCoefficients[k] = parameterValue(kA0 + k);
    for (int k = 0; k < kNumCoefficients; ++k) targetCoefficients[k] = float(random.next()) * kTargetScale;
    coefficientsChanged.store(true, std::memory_order_relaxed);
}

void VantrelEffect::stepGlide() {
    const int32_t k = smoothingCountdown;
    const int64_t length = smoothingLength;
    coefficientsChanged.store(true, std::memory_order_relaxed);
    smoothingCountdown = k - 1;
    // From the previous values (k = length) to the targets (k = 0).
    const float w = float(double(length - k) / double(length));
    const double v = double(k) / double(length);
    for (int i = 0; i < kNumCoefficients; ++i)
        storeParameter(kA0 + i, float(v * prevCoefficients[i] + double(w) * targetCoefficients[i]));
}

void VantrelEffect::processBlock(float** inputs, float** outputs, VstInt32 sampleFrames) {
    float sampleRate = getSampleRate();
    if (!(sampleRate > 0.0f)) sampleRate = kFallbackSampleRate;
    decideTempo();

    const int channels = numChannels == 2 ? 2 : 1;
    if (sampleFrames <= 0 || !inputs || !outputs || !rateTable) return;
    for (int c = 0; c < channels; ++c) {
        if (!inputs[c] || !outputs[c]) return;
    }
    const FilterSpan filter = filterFor(channels, replacing);

    History history[kMaxChannels];
    for (int c = 0; c < channels; ++c) history[c] = {x1[c], x2[c], y1[c], y2[c]};

    for (int32_t i = 0; i < sampleFrames;) {
        if (--cycleCountdown <= 0) startCycle(sampleRate);
        int32_t span = 1;
        if (smoothingCountdown >= 0) {
            stepGlide();
        } else if (cycleCountdown > 1) {
            // No glide and no cycle start before sample i + cycleCountdown:
            // the coefficients hold, so filter up to there in one go.
            span = std::min(sampleFrames - i, cycleCountdown);
            cycleCountdown -= span - 1;
        }
        const Coefficients coefficients = {parameterValue(kA0), parameterValue(kA1), parameterValue(kA2),
                                           parameterValue(kB1), parameterValue(kB2)};
        filter(coefficients, history, inputs, outputs, i, i + span);
        i += span;
    }

    for (int c = 0; c < channels; ++c) {
        x1[c] = history[c].x1;
        x2[c] = history[c].x2;
        y1[c] = history[c].y1;
        y2[c] = history[c].y2;
    }
}
