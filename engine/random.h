// The effect's own pseudo-random generator: integers uniform in 0..32767.
// Each effect has its own state, so the audio thread draws from the
// generator that construction seeded, whichever thread that was.
#pragma once

#include <chrono>
#include <cstdint>

namespace vantrel {

class Random {
public:
    static constexpr int32_t kMax = 32767;

    explicit Random(uint64_t seed = 0) { seed64(seed); }

    void seed64(uint64_t seed) {
        // splitmix64 spreads any seed, 0 included, over the whole state.
        state = seed;
        state = mix(state) | 1u;
    }

    // The next integer in 0..kMax.
    int32_t next() {
        // xorshift64*: full period over non-zero states; the top 15 bits of
        // its output are uniform.
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const uint64_t out = state * 0x2545F4914F6CDD1DULL;
        return static_cast<int32_t>(out >> 49);
    }

private:
    static uint64_t mix(uint64_t z) {
        z += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    uint64_t state = 1;
};

// A seed from the high-resolution clock, mixed with an address so that
// objects made at the same instant still differ.
inline uint64_t clockSeed(const void* salt) {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(salt)) << 16);
}

}  // namespace vantrel
