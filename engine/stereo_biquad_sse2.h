// Both channels of a stereo frame as one chain of packed double operations:
// lane 0 is channel 0, lane 1 is channel 1. The recursion is latency-bound,
// so two lanes cost what one channel does.
//
// Each lane does the scalar filter's operations in the scalar filter's
// order, on the same operands: products of doubles widened from floats,
// (a1 x1 + a2 x2) + a0 x - b1 y1 - b2 y2, the ordered comparison with the
// flush threshold (false for NaN), float rounding of what is stored. The
// output is therefore the scalar filter's to the bit, provided the compiler
// fuses no multiply-add (-ffp-contract=off).
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VANTREL_PACKED_STEREO 1
#else
#define VANTREL_PACKED_STEREO 0
#endif

#if VANTREL_PACKED_STEREO
namespace vantrel::sse2 {

constexpr int kTaps = 5;  // a0, a1, a2, b1, b2

// The history of both channels, widened to double: exact, since every value
// was a float.
struct StereoHistory {
    __m128d x1, x2, y1, y2;
};

// Loads one frame's two samples as a lane pair.
inline __m128d loadFrame(const float* channel0, const float* channel1, int32_t i) {
    return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(channel0 + i), _mm_load_ss(channel1 + i)));
}

inline double lane1(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// y = (a1 x1 + a2 x2) + a0 x - b1 y1 - b2 y2, per lane.
inline __m128d biquad(const __m128d (&k)[kTaps], const StereoHistory& h, __m128d x) {
    const __m128d pastInputs = _mm_add_pd(_mm_mul_pd(k[1], h.x1), _mm_mul_pd(k[2], h.x2));
    const __m128d feedForward = _mm_add_pd(pastInputs, _mm_mul_pd(k[0], x));
    return _mm_sub_pd(_mm_sub_pd(feedForward, _mm_mul_pd(k[3], h.y1)), _mm_mul_pd(k[4], h.y2));
}

// |y| >= threshold ? y : 0 per lane. Outputs are hardly ever flushed, so a
// branch (predicted) keeps the comparison out of the recursion's chain, as
// it is in the scalar loop.
inline __m128d flushTiny(__m128d y, __m128d threshold) {
    const __m128d keep = _mm_cmpge_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), y), threshold);
    if (__builtin_expect(_mm_movemask_pd(keep) != 3, 0)) y = _mm_and_pd(y, keep);
    return y;
}

// Filters frames [begin, end) of two channels with coefficients c[0..4]
// (a0, a1, a2, b1, b2) and per-channel history {x1, x2, y1, y2}; when
// kGliding, nextCoefficients() moves c one glide step before each frame.
// Every input of a frame is read before its outputs are written, and the
// outputs are written channel 0 first, each accumulating output read just
// before it is written: in-place, crossed and shared buffers give what the
// scalar loop gives.
template <bool kReplacing, bool kGliding, typename History, typename NextCoefficients>
void filterStereoSpan(float (&c)[kTaps], History* history, float** inputs, float** outputs, int32_t begin, int32_t end,
                      double flushThreshold, NextCoefficients nextCoefficients) {
    const float* in0 = inputs[0];
    const float* in1 = inputs[1];
    float* out0 = outputs[0];
    float* out1 = outputs[1];
    __m128d k[kTaps];
    for (int t = 0; t < kTaps; ++t) k[t] = _mm_set1_pd(double(c[t]));
    const __m128d threshold = _mm_set1_pd(flushThreshold);
    StereoHistory h = {_mm_setr_pd(history[0].x1, history[1].x1), _mm_setr_pd(history[0].x2, history[1].x2),
                       _mm_setr_pd(history[0].y1, history[1].y1), _mm_setr_pd(history[0].y2, history[1].y2)};
    for (int32_t i = begin; i < end; ++i) {
        if (kGliding) {
            nextCoefficients();
            for (int t = 0; t < kTaps; ++t) k[t] = _mm_set1_pd(double(c[t]));
        }
        const __m128d x = loadFrame(in0, in1, i);
        const __m128d y = flushTiny(biquad(k, h, x), threshold);
        // The float the history keeps is also the replacing output.
        const __m128 rounded = _mm_cvtpd_ps(y);
        if (kReplacing) {
            _mm_store_ss(out0 + i, rounded);
            _mm_store_ss(out1 + i, _mm_shuffle_ps(rounded, rounded, _MM_SHUFFLE(1, 1, 1, 1)));
        } else {
            out0[i] = float(double(out0[i]) + _mm_cvtsd_f64(y));
            out1[i] = float(double(out1[i]) + lane1(y));
        }
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = _mm_cvtps_pd(rounded);
    }
    for (int channel = 0; channel < 2; ++channel) {
        const auto pick = [channel](__m128d v) { return float(channel == 0 ? _mm_cvtsd_f64(v) : lane1(v)); };
        history[channel] = {pick(h.x1), pick(h.x2), pick(h.y1), pick(h.y2)};
    }
}

}  // namespace vantrel::sse2
#endif
