// Shared parts of the validation battery: a plug-in of the DLL under test
// in a scripted host with a real host window, and checks of its audio.
#pragma once

#include <string>
#include <vector>

#include "tools/screenshot/host_window.h"
#include "tools/testhost/test_host.h"

namespace battery {

// Plug-in samples that no host can accept: NaN, or a denormal.
struct SampleCheck {
    long nans = 0;
    long denormals = 0;
    long zeros = 0;
    void add(const float* samples, int frames);
    bool clean() const { return nans == 0 && denormals == 0; }
};

// One plug-in of the DLL under test.
class Plugin {
public:
    // Answers as a host that sends time information when sendsTime.
    explicit Plugin(bool sendsTime = true);
    ~Plugin();

    bool ok() const { return effect != nullptr; }
    AEffect* effect = nullptr;
    vantrel::testhost::TestHost host;
    VstTimeInfo timeInfo{};

    int channels() const { return effect->numInputs; }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::vector<float> coefficients();

    // Runs one block of frames from the given per-channel inputs (each at
    // least frames long) into the outputs; checks every output sample of a
    // replacing call.
    void block(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int frames, bool replacing,
               SampleCheck& check);
};

}  // namespace battery
