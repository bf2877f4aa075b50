// The coefficients' motion over a block, for a host that is told of it as
// parameter changes (CLAP): the values at the block's start, then each
// coefficient whose value changed to the bit, once per block, with the value
// it reached.
#pragma once

#include <cstring>

#include "engine/engine.h"
#include "engine/parameters.h"

namespace vantrel {

class CoefficientReport {
public:
    // Before the block's audio.
    void begin(const Engine& engine) {
        for (int k = 0; k < kNumCoefficients; ++k) before[k] = engine.parameter(kA0 + k);
    }

    // After it: moved(index, value) for each coefficient that moved, in
    // parameter order.
    template <typename Moved>
    void forEachMoved(const Engine& engine, Moved&& moved) const {
        for (int k = 0; k < kNumCoefficients; ++k) {
            const float now = engine.parameter(kA0 + k);
            if (std::memcmp(&now, &before[k], sizeof now) != 0) moved(int32_t(kA0 + k), now);
        }
    }

private:
    float before[kNumCoefficients] = {};
};

}  // namespace vantrel
