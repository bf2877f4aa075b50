// One LV2 instance: the engine, the host's port buffers and the host's
// position. run() reads the controls, splits the block at the time
// positions in the atom input and writes the coefficients to their outputs.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "plugins/lv2/host_position.h"
#include "plugins/lv2/time_urids.h"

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
    void position(int64_t frame, const PositionFields& fields) override;
    void readControls();
    // Filters frames [done, end) under the position as it stands.
    void processUntil(uint32_t end);
    void writeCoefficients();

    Engine fx;
    double rate;
    TimeUrids urids;  // before timeReadable, which fills it
    bool timeReadable;
    HostPosition host;

    const float* controls[kNumParams] = {};
    float* coefficientOutputs[kNumParams] = {};
    const void* timeInput = nullptr;
    const float* audioIn[kMaxChannels] = {};
    float* audioOut[kMaxChannels] = {};

    // The block being run.
    uint32_t blockFrames = 0;
    uint32_t done = 0;
};

}  // namespace vantrel::lv2
