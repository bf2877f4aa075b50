#include "battery_host.h"

#include <cmath>

#include "tests/support/host_values.h"
#include "tests/windows/plugin_kind.h"
#include "tools/testhost/test_host.h"

namespace battery {

void SampleCheck::add(const float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float y = samples[i];
        nans += std::isnan(y);
        denormals += std::fpclassify(y) == FP_SUBNORMAL;
        zeros += y == 0.0f;
    }
}

Plugin::Plugin(bool sendsTime) {
    timeInfo = vantrel::testsupport::playingTimeInfo(44100.0, 120.0);
    if (sendsTime) {
        vantrel::wintest::answerAsTimeInfoHost(host);
        host.timeInfo = &timeInfo;
    }
    if (host.load()) effect = host.open();
}

Plugin::~Plugin() { host.close(); }

std::vector<float> Plugin::coefficients() {
    std::vector<float> values;
    for (VstInt32 index = kA0; index <= kB2; ++index) values.push_back(effect->getParameter(effect, index));
    return values;
}

void Plugin::block(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int frames,
                   bool replacing, SampleCheck& check) {
    float* inputs[2] = {in[0].data(), in[in.size() - 1].data()};
    float* outputs[2] = {out[0].data(), out[out.size() - 1].data()};
    if (replacing)
        effect->processReplacing(effect, inputs, outputs, frames);
    else
        effect->process(effect, inputs, outputs, frames);
    if (replacing)
        for (int c = 0; c < channels(); ++c) check.add(outputs[c], frames);
}

}  // namespace battery
