// One LV2 instance: the engine, the host's port buffers and the host
// timeline. run() reads the controls, hands the time positions in the atom
// input to the timeline at their frames and writes the coefficients to
// their outputs.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "plugins/lv2/time_reader.h"
#include "plugins/lv2/time_urids.h"
#include "timeline/host_timeline.h"

namespace vantrel::lv2 {

class Plugin final : private PositionSink {
public:
    // map: the host's URID map, or null (the time input is then never read).
    Plugin(int channels, double sampleRate, const LV2_URID_Map* map);

    void connect(uint32_t port, void* data);
    void activate();
    void run(uint32_t frames);
    void deactivate() { fx.suspend(); }

    const Engine& engine() const { return fx; }

private:
    void position(int64_t frame, const BarPosition& fields) override;
    void readControls();
    void writeCoefficients();

    Engine fx;
    HostTimeline timeline{fx, HostClock::kPositions};
    TimeUrids urids;  // before timeReadable, which fills it
    bool timeReadable;

    const float* controls[kNumParams] = {};
    float* coefficientOutputs[kNumParams] = {};
    const void* timeInput = nullptr;
    const float* audioIn[kMaxChannels] = {};
    float* audioOut[kMaxChannels] = {};

    // The block being run.
    uint32_t blockFrames = 0;
};

}  // namespace vantrel::lv2
