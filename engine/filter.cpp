#include "engine/filter.h"

#include <algorithm>
#include <cmath>

#include "engine/stereo_biquad_sse2.h"

namespace vantrel {

namespace {

inline double biquad(const Coefficients& k, const FilterHistory& h, float x) {
    return (double(k.c[1]) * h.x1 + double(k.c[2]) * h.x2) + double(k.c[0]) * x - double(k.c[3]) * h.y1 -
           double(k.c[4]) * h.y2;
}

inline double flushTiny(double y) { return std::fabs(y) >= kFlushThreshold ? y : 0.0; }

inline void remember(FilterHistory& h, float x, double y) {
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = float(y);
}

// The glide over one span, from locals: the end points widened to double
// and the step counted down as a double, all exact, so that no sample
// converts an integer through memory or reloads the end points (an output
// store might alias them). Step s gives the point s / length of the way back
// from the target:
//   w = float((length - s) / length),  v = s / length,
//   c = float(v * prev + w * target)
class GlideSteps {
public:
    explicit GlideSteps(const Glide& g) : length(g.length), step(g.countdown) {
        for (int i = 0; i < kNumCoefficients; ++i) {
            prev[i] = g.prev[i];
            target[i] = g.target[i];
        }
    }

    void next(Coefficients& k) {
        const double s = step;
        step -= 1.0;
#if VANTREL_PACKED_STEREO
        // Both quotients from one packed division, each lane rounded as the
        // scalar division rounds it.
        const __m128d q = _mm_div_pd(_mm_setr_pd(s, length - s), _mm_set1_pd(length));
        const double v = _mm_cvtsd_f64(q);
        const float w = float(sse2::lane1(q));
#else
        const float w = float((length - s) / length);
        const double v = s / length;
#endif
        for (int i = 0; i < kNumCoefficients; ++i) k.c[i] = float(v * prev[i] + double(w) * target[i]);
    }

    // The next step's countdown (below 0 once the glide is over).
    int32_t countdown() const { return int32_t(step); }

private:
    double length;
    double step;
    double prev[kNumCoefficients];
    double target[kNumCoefficients];
};

template <bool kReplacing>
inline void write(float* out, int32_t i, double y) {
    out[i] = kReplacing ? float(y) : float(double(out[i]) + y);
}

// A gliding span goes in chunks: first the glide's coefficients for the
// whole chunk, a loop without recursion whose steps the processor overlaps,
// then the recursion over the chunk reading them. Interleaved with the
// recursion, the steps queued behind it.
constexpr int32_t kGlideChunk = 32;

template <int kChannels, bool kReplacing, bool kGliding>
void filterSpan(Coefficients& coefficients, Glide& glide, FilterHistory* history, float** inputs, float** outputs,
                int32_t begin, int32_t end) {
    const float* in0 = inputs[0];
    const float* in1 = inputs[kChannels - 1];
    float* out0 = outputs[0];
    float* out1 = outputs[kChannels - 1];
    Coefficients k = coefficients;  // a local copy: output stores cannot alias it
    FilterHistory h0 = history[0];
    FilterHistory h1 = history[kChannels - 1];
    const auto filterFrame = [&](const Coefficients& c, int32_t i) {
        const float x0 = in0[i];
        const float x1 = in1[i];
        const double y0 = flushTiny(biquad(c, h0, x0));
        write<kReplacing>(out0, i, y0);
        remember(h0, x0, y0);
        if (kChannels == 2) {
            const double y1 = flushTiny(biquad(c, h1, x1));
            write<kReplacing>(out1, i, y1);
            remember(h1, x1, y1);
        }
    };
    if (kGliding) {
        GlideSteps steps(glide);
        Coefficients chunk[kGlideChunk];
        for (int32_t i = begin; i < end;) {
            const int32_t n = std::min(kGlideChunk, end - i);
            for (int32_t j = 0; j < n; ++j) steps.next(chunk[j]);
            for (int32_t j = 0; j < n; ++j) filterFrame(chunk[j], i + j);
            k = chunk[n - 1];
            i += n;
        }
        glide.countdown = steps.countdown();
    } else {
        for (int32_t i = begin; i < end; ++i) filterFrame(k, i);
    }
    coefficients = k;
    history[0] = h0;
    if (kChannels == 2) history[1] = h1;
}

#if VANTREL_PACKED_STEREO
// filterSpan<2, kReplacing, kGliding> with both channels in the two lanes of
// packed doubles: the same output, in about the time of one channel.
template <bool kReplacing, bool kGliding>
void filterStereoPacked(Coefficients& coefficients, Glide& glide, FilterHistory* history, float** inputs,
                        float** outputs, int32_t begin, int32_t end) {
    Coefficients k = coefficients;  // a local copy: output stores cannot alias it
    GlideSteps steps(glide);
    sse2::filterStereoSpan<kReplacing, kGliding>(k.c, history, inputs, outputs, begin, end, kFlushThreshold,
                                                 [&] { steps.next(k); });
    if (kGliding) glide.countdown = steps.countdown();
    coefficients = k;
}
#endif

template <bool kGliding>
FilterSpan filterFor(int channels, bool replacing, FilterPath path) {
#if VANTREL_PACKED_STEREO
    if (channels == 2 && path == FilterPath::kPackedStereo)
        return replacing ? filterStereoPacked<true, kGliding> : filterStereoPacked<false, kGliding>;
#else
    (void)path;
#endif
    if (channels == 2) return replacing ? filterSpan<2, true, kGliding> : filterSpan<2, false, kGliding>;
    return replacing ? filterSpan<1, true, kGliding> : filterSpan<1, false, kGliding>;
}

}  // namespace

FilterSpan filterSpanFor(bool gliding, int channels, bool replacing, FilterPath path) {
    return gliding ? filterFor<true>(channels, replacing, path) : filterFor<false>(channels, replacing, path);
}

}  // namespace vantrel
