// The private interface our own tools ask of a component to restart its
// coefficient generator from a seed, so that two runs give the same output
// bytes (VST 2's vendor call does the same). Its id is the project's own:
// no host knows it, so no host can call it.
#pragma once

#include <cstdint>

#include "platform/vst3/vst3_base.h"

namespace vantrel::vst3fx {

class IVantrelSeed : public vst3::FUnknown {
public:
    // The MD5 of "Marrowvane.Vantrel.vst3.seed", taken once.
    static constexpr vst3::Uid kIid = vst3::makeUid(0x71EB61C7, 0x838F7338, 0x2B137749, 0xFAE316C2);

    virtual vst3::TResult VST3_CALL setSeed(uint64_t seed) = 0;

protected:
    ~IVantrelSeed() = default;
};

}  // namespace vantrel::vst3fx
