#include "tests/support/random_session.h"

#include <cstring>
#include <limits>

#include "engine/parameters.h"
#include "tools/render/host_timeline.h"

namespace vantrel::testsupport {

namespace {

constexpr double kSampleRate = 44100.0;
constexpr double kTempoBpm = 120.0;
constexpr int kMaxChannels = 2;

// splitmix64: the same numbers from the same seed everywhere.
class Draw {
public:
    explicit Draw(uint64_t seed) : state(seed) {}
    uint64_t bits() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(bits() % n); }
    bool oneIn(uint32_t n) { return below(n) == 0; }
    // Uniform in [low, high), from 24 random bits.
    float between(float low, float high) {
        const float unit = static_cast<float>(bits() >> 40) / 16777216.0f;
        return low + (high - low) * unit;
    }
    // Either sign, magnitude in [low, high).
    float signedBetween(float low, float high) {
        const float sign = oneIn(2) ? -1.0f : 1.0f;
        return sign * between(low, high);
    }
    float fromBits(uint32_t pattern) {
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        return value;
    }

private:
    uint64_t state;
};

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

enum class Signal { kNoise, kLoud, kDenormal, kNearFlush, kHuge, kSpecial, kSilence, kAnyPerSample, kCount };

float special(Draw& draw) {
    const float values[] = {kInf,
                            -kInf,
                            kNaN,
                            -kNaN,
                            0.0f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min()};
    return values[draw.below(sizeof values / sizeof values[0])];
}

float sample(Draw& draw, Signal kind) {
    switch (kind) {
        case Signal::kNoise:
            return draw.between(-1.0f, 1.0f);
        case Signal::kLoud:
            return draw.between(-1e4f, 1e4f);
        case Signal::kDenormal:  // exponent bits 0: below the smallest normal float
            return draw.fromBits(static_cast<uint32_t>(draw.bits() & 0x807FFFFFu));
        case Signal::kNearFlush:  // outputs around 1e-15 land on both sides of the flush
            return draw.signedBetween(1e-17f, 1e-14f);
        case Signal::kHuge:
            return draw.signedBetween(1e30f, 3.4e38f);
        case Signal::kSpecial:
            return special(draw);
        case Signal::kSilence:
            return 0.0f;
        default:
            return sample(draw, static_cast<Signal>(draw.below(static_cast<uint32_t>(Signal::kAnyPerSample))));
    }
}

// A coefficient value as a host may send it: usually a filter's, sometimes
// any float at all.
float coefficient(Draw& draw) {
    switch (draw.below(8)) {
        case 0:
            return draw.between(-2.0f, 2.0f);
        case 1:
            return draw.signedBetween(1e10f, 1e30f);
        case 2:
            return draw.signedBetween(1e-30f, 1e-20f);
        case 3:
            return draw.oneIn(4) ? special(draw) : 0.0f;
        default:
            return draw.between(0.0f, 1.0f);
    }
}

// Where the entries read and write: the first pair is the host's inputs, the
// second its outputs.
enum class Layout { kSeparate, kInPlace, kCrossed, kSharedOutput, kSharedInput, kCount };

struct Buffers {
    std::vector<float> a[kMaxChannels], b[kMaxChannels];
    float* in[kMaxChannels];
    float* out[kMaxChannels];

    Buffers() {
        for (int c = 0; c < kMaxChannels; ++c) {
            a[c].assign(kRandomSessionMaxFrames, 0.0f);
            b[c].assign(kRandomSessionMaxFrames, 0.0f);
        }
    }
    void arrange(Layout layout, int channels) {
        for (int c = 0; c < kMaxChannels; ++c) {
            in[c] = a[c].data();
            out[c] = b[c].data();
        }
        if (channels < 2) layout = layout == Layout::kInPlace ? layout : Layout::kSeparate;
        switch (layout) {
            case Layout::kInPlace:
                for (int c = 0; c < kMaxChannels; ++c) out[c] = in[c];
                break;
            case Layout::kCrossed:
                out[0] = a[1].data();
                out[1] = a[0].data();
                break;
            case Layout::kSharedOutput:
                out[1] = out[0];
                break;
            case Layout::kSharedInput:
                in[1] = in[0];
                break;
            default:
                break;
        }
    }
};

void changeParameters(AEffect* effect, Draw& draw) {
    if (draw.oneIn(3))
        for (int32_t k = kA0; k <= kB2; ++k) effect->setParameter(effect, k, coefficient(draw));
    if (draw.oneIn(6)) effect->setParameter(effect, kSmoothing, draw.oneIn(4) ? 0.0f : draw.between(0.0f, 1.0f));
    if (draw.oneIn(6)) effect->setParameter(effect, kRate, draw.between(0.0f, 1.0f));
    if (draw.oneIn(10)) effect->setParameter(effect, kTempo, draw.between(0.0f, 1.0f));
    if (draw.oneIn(40)) {
        effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    }
}

int32_t blockFrames(Draw& draw) {
    switch (draw.below(4)) {
        case 0:
            return static_cast<int32_t>(draw.below(9));  // 0 to 8
        case 1:
            return kRandomSessionMaxFrames - static_cast<int32_t>(draw.below(2));
        default:
            return 1 + static_cast<int32_t>(draw.below(kRandomSessionMaxFrames));
    }
}

}  // namespace

std::vector<float> playRandomSession(AEffect* effect, VstTimeInfo& record, uint64_t seed, int blocks) {
    Draw draw(seed);
    render::HostTimeline timeline(kSampleRate, kTempoBpm);
    const int channels = effect->numInputs < kMaxChannels ? 1 : kMaxChannels;
    Buffers buffers;
    std::vector<float> played;
    for (int block = 0; block < blocks; ++block) {
        changeParameters(effect, draw);
        const int32_t frames = blockFrames(draw);
        const bool replacing = !draw.oneIn(4);
        for (int c = 0; c < kMaxChannels; ++c) {
            const Signal kind = static_cast<Signal>(draw.below(static_cast<uint32_t>(Signal::kCount)));
            for (int32_t i = 0; i < frames; ++i) {
                buffers.a[c][i] = sample(draw, kind);
                buffers.b[c][i] = draw.between(-1.0f, 1.0f);  // what an accumulating entry adds to
            }
        }
        buffers.arrange(static_cast<Layout>(draw.below(static_cast<uint32_t>(Layout::kCount))), channels);

        record = timeline.current();
        if (replacing)
            effect->processReplacing(effect, buffers.in, buffers.out, frames);
        else
            effect->process(effect, buffers.in, buffers.out, frames);
        timeline.advance(frames);

        for (int c = 0; c < channels; ++c) played.insert(played.end(), buffers.out[c], buffers.out[c] + frames);
        for (int32_t k = kA0; k <= kB2; ++k) played.push_back(effect->getParameter(effect, k));
    }
    return played;
}

uint64_t hashSamples(const std::vector<float>& samples) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (float value : samples) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace vantrel::testsupport
