// The plug-in as the render loop drives it: a fresh instance per file, set
// up the same way, fed chunks of planar audio that it plays in blocks of the
// chosen size. LocalEffect runs a library in this process; WineEffect hands
// the same calls to the Windows program under Wine for a DLL.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::render {

constexpr int kLoggedCoefficients = 5;

struct EffectSettings {
    double sampleRate = 44100.0;
    double hostTempoBpm = 120.0;
    bool useParameterTempo = false;
    double parameterTempoBpm = 120.0;
    std::string rateLabel;  // "" keeps the plug-in's rate
    bool setSmoothing = false;
    double smoothingPercent = 3.0;
    bool setSeed = false;
    uint64_t seed = 0;
    int32_t blockSize = 512;
};

class Effect {
public:
    virtual ~Effect() = default;
    // Makes a new instance set up by `settings`, playing from bar 1, and
    // gives its coefficients before the first block; false with `error`.
    virtual bool start(const EffectSettings& settings, float* coefficients, std::string& error) = 0;
    virtual int32_t inputs() const = 0;
    virtual int32_t outputs() const = 0;
    // Plays `frames` frames of `in` (inputs() channels) into `out`
    // (outputs() channels) in blocks of the settings' size, the last one
    // shorter; the coefficients after each block go to `coefficients`
    // (kLoggedCoefficients per block). False with `error` set.
    virtual bool process(const float* const* in, float* const* out, int32_t frames, float* coefficients,
                         std::string& error) = 0;
    // Ends the instance.
    virtual void stop() = 0;
};

}  // namespace vantrel::render
