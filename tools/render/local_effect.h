// A plug-in library loaded into this process, its instances hosted on a
// steady transport (HostTimeline) as a sequencer plays a track.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/common/plugin_library.h"
#include "tools/render/effect.h"
#include "tools/render/host_timeline.h"

namespace vantrel::render {

class LocalEffect : public Effect {
public:
    ~LocalEffect() override { stop(); }
    // Loads the library at `path` (`shown` names it in messages).
    bool load(const std::string& path, const std::string& shown, std::string& error);

    bool start(const EffectSettings& settings, float* coefficients, std::string& error) override;
    int32_t inputs() const override { return channelsIn; }
    int32_t outputs() const override { return channelsOut; }
    bool process(const float* const* in, float* const* out, int32_t frames, float* coefficients,
                 std::string& error) override;
    void stop() override;

private:
    void readCoefficients(float* coefficients);

    common::PluginLibrary library;
    std::string name;
    AEffect* effect = nullptr;
    std::unique_ptr<HostTimeline> timeline;
    int32_t channelsIn = 0, channelsOut = 0, block = 512;
    bool replacing = false;
    bool running = false;
    std::vector<const float*> inPtr;
    std::vector<float*> outPtr;
};

}  // namespace vantrel::render
