// A native LV2 host over lilv for the tests: loads the built bundle, finds
// the plug-ins, instantiates one with or without the URID map and runs it
// with its ports connected by symbol.
#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/lv2/position_writer.h"
#include "tests/lv2/urid_map.h"

namespace vantrel::lv2test {

// The bundle's world, loaded once per program.
class Bundle {
public:
    static Bundle& get();
    LilvWorld* world() const { return worldPtr; }
    // The plug-in of uri, or null when the bundle has none.
    const LilvPlugin* plugin(const char* uri) const;
    LilvNode* uri(const char* text) const { return lilv_new_uri(worldPtr, text); }

private:
    Bundle();
    LilvWorld* worldPtr;
};

struct InstanceOptions {
    bool withMap = true;
    bool connectTime = true;
};

class Instance {
public:
    static constexpr uint32_t kSequenceBytes = 8192;

    Instance(const char* uri, double sampleRate, InstanceOptions options = {});
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    bool ok() const { return instance != nullptr; }
    int channels() const { return int(audioIn.size()); }
    const LilvPlugin* plugin() const { return lv2Plugin; }

    // The value buffer of the control port with symbol.
    float& control(const char* symbol);
    // Positions for the next run only.
    void sendPositions(const std::vector<Position>& positions);
    // Runs frames samples from in (one buffer per channel, each at least
    // frames long) into out.
    void run(float* const* in, float* const* out, uint32_t frames);
    void activate() { lilv_instance_activate(instance); }
    void deactivate() { lilv_instance_deactivate(instance); }

private:
    UridMap map;
    PositionWriter writer{map};
    const LilvPlugin* lv2Plugin = nullptr;
    LilvInstance* instance = nullptr;
    std::vector<std::string> controlSymbols;
    std::vector<float> controls;  // by port index
    std::unique_ptr<uint64_t[]> sequence;
    bool timeConnected = false;
    uint32_t timePort = 0;
    std::vector<uint32_t> audioIn, audioOut;
    bool positionsPending = false;
};

}  // namespace vantrel::lv2test
