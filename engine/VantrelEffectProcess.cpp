// The audio path: cycles, the coefficient glide and the biquad.
//
//   y[n] = (a1 x[n-1] + a2 x[n-2]) + a0 x[n] - b1 y[n-1] - b2 y[n-2]
//
// evaluated in that order in double precision from the float operands, with
// results below kFlushThreshold (and NaN) written and remembered as 0.
//
// The block is cut into spans without a cycle start inside them; within a
// span the coefficients either hold or follow the glide, and one loop,
// specialised for the channel count and the output mode, filters the span
// with the history and the coefficients in registers.
#include <algorithm>
#include <cmath>

#include "engine/VantrelEffect.h"
#include "engine/saturate.h"
#include "engine/stereo_biquad_sse2.h"

namespace {

// rand() x 1/32767 maps the generator's 0..32767 onto 0..1.
constexpr float kTargetScale = 1.0f / float(VantrelRandom::kMax);

struct Coefficients {
    float c[kNumCoefficients];  // a0, a1, a2, b1, b2
};

struct History {
    float x1, x2, y1, y2;
};

// The glide of the current cycle: from prev (step k = length) to target
// (step k = 0); countdown is the next step's k, and below 0 once it is over.
struct Glide {
    int32_t countdown;
    int32_t length;
    const float* prev;
    const float* target;
};

inline double biquad(const Coefficients& k, const History& h, float x) {
    return (double(k.c[1]) * h.x1 + double(k.c[2]) * h.x2) + double(k.c[0]) * x - double(k.c[3]) * h.y1 -
           double(k.c[4]) * h.y2;
}

inline double flushTiny(double y) { return std::fabs(y) >= VantrelEffect::kFlushThreshold ? y : 0.0; }

inline void remember(History& h, float x, double y) {
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = float(y);
}

// One glide step: the point k / length of the way back from the target.
inline void stepGlide(Glide& g, Coefficients& k) {
    const int32_t step = g.countdown--;
    const float w = float(double(int64_t(g.length) - step) / double(g.length));
    const double v = double(step) / double(g.length);
    for (int i = 0; i < kNumCoefficients; ++i) k.c[i] = float(v * g.prev[i] + double(w) * g.target[i]);
}

template <bool kReplacing>
inline void write(float* out, int32_t i, double y) {
    out[i] = kReplacing ? float(y) : float(double(out[i]) + y);
}

// Filters samples [begin, end) of one or two channels, stepping the glide
// before each sample when kGliding.
template <int kChannels, bool kReplacing, bool kGliding>
void filterSpan(Coefficients& coefficients, Glide& glide, History* history, float** inputs, float** outputs,
                int32_t begin, int32_t end) {
    const float* in0 = inputs[0];
    const float* in1 = inputs[kChannels - 1];
    float* out0 = outputs[0];
    float* out1 = outputs[kChannels - 1];
    Coefficients k = coefficients;  // a local copy: output stores cannot alias it
    History h0 = history[0];
    History h1 = history[kChannels - 1];
    for (int32_t i = begin; i < end; ++i) {
        if (kGliding) stepGlide(glide, k);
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
    coefficients = k;
    history[0] = h0;
    if (kChannels == 2) history[1] = h1;
}

#if VANTREL_PACKED_STEREO
// filterSpan<2, kReplacing, kGliding> with both channels in the two lanes of
// packed doubles: the same output, in about the time of one channel.
template <bool kReplacing, bool kGliding>
void filterStereoPacked(Coefficients& coefficients, Glide& glide, History* history, float** inputs, float** outputs,
                        int32_t begin, int32_t end) {
    Coefficients k = coefficients;  // a local copy: output stores cannot alias it
    vantrel::sse2::filterStereoSpan<kReplacing, kGliding>(k.c, history, inputs, outputs, begin, end,
                                                          VantrelEffect::kFlushThreshold,
                                                          [&] { stepGlide(glide, k); });
    coefficients = k;
}
#endif

using FilterSpan = void (*)(Coefficients&, Glide&, History*, float**, float**, int32_t, int32_t);

template <bool kGliding>
FilterSpan filterFor(int channels, bool replacing, bool packedStereo) {
#if VANTREL_PACKED_STEREO
    if (channels == 2 && packedStereo)
        return replacing ? filterStereoPacked<true, kGliding> : filterStereoPacked<false, kGliding>;
#else
    (void)packedStereo;
#endif
    if (channels == 2) return replacing ? filterSpan<2, true, kGliding> : filterSpan<2, false, kGliding>;
    return replacing ? filterSpan<1, true, kGliding> : filterSpan<1, false, kGliding>;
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
    const float factor = rateTable->factorFor(parameterValue(kRate));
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

void VantrelEffect::processBlock(float** inputs, float** outputs, VstInt32 sampleFrames) {
    float sampleRate = getSampleRate();
    if (!(sampleRate > 0.0f)) sampleRate = kFallbackSampleRate;
    decideTempo();

    const int channels = numChannels == 2 ? 2 : 1;
    if (sampleFrames <= 0 || !inputs || !outputs) return;
    for (int c = 0; c < channels; ++c) {
        if (!inputs[c] || !outputs[c]) return;
    }
    const FilterSpan holding = filterFor<false>(channels, replacing, packedStereo);
    const FilterSpan gliding = filterFor<true>(channels, replacing, packedStereo);

    History history[kMaxChannels];
    for (int c = 0; c < channels; ++c) history[c] = {x1[c], x2[c], y1[c], y2[c]};

    for (int32_t i = 0; i < sampleFrames;) {
        if (--cycleCountdown <= 0) startCycle(sampleRate);
        // This sample and the ones before the next cycle start, which comes
        // cycleCountdown samples on (the next sample when it is 1 or less).
        const int64_t untilCycleStart = std::max<int32_t>(cycleCountdown, 1);
        const bool glideRunning = smoothingCountdown >= 0;
        int64_t span = std::min<int64_t>(sampleFrames - i, untilCycleStart);
        if (glideRunning) span = std::min<int64_t>(span, int64_t(smoothingCountdown) + 1);
        cycleCountdown -= int32_t(span - 1);

        Coefficients coefficients;
        for (int k = 0; k < kNumCoefficients; ++k) coefficients.c[k] = parameterValue(kA0 + k);
        Glide glide = {smoothingCountdown, smoothingLength, prevCoefficients, targetCoefficients};
        (glideRunning ? gliding : holding)(coefficients, glide, history, inputs, outputs, i, i + int32_t(span));
        if (glideRunning) {
            smoothingCountdown = glide.countdown;
            for (int k = 0; k < kNumCoefficients; ++k) storeParameter(kA0 + k, coefficients.c[k]);
            coefficientsChanged.store(true, std::memory_order_relaxed);
        }
        i += int32_t(span);
    }

    for (int c = 0; c < channels; ++c) {
        x1[c] = history[c].x1;
        x2[c] = history[c].x2;
        y1[c] = history[c].y1;
        y2[c] = history[c].y2;
    }
}
