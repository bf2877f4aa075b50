// A Windows DLL driven from the native render command: the Windows render
// program of the DLL's width runs under Wine as a helper that only hosts the
// plug-in (vantrel-render.exe --serve), and the audio goes to it and back
// over pipes. Wine's own messages never reach the user.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tools/render/effect.h"
#include "tools/render/effect_wire.h"

namespace vantrel::render {

class WineEffect : public Effect {
public:
    ~WineEffect() override;
    // Starts `helper` (the .exe) under Wine on the DLL at `path`; `shown`
    // names the DLL in messages. Says once on stderr when Wine sets up its
    // prefix for the first time.
    bool load(const std::string& helper, const std::string& path, const std::string& shown, std::string& error);

    bool start(const EffectSettings& settings, float* coefficients, std::string& error) override;
    int32_t inputs() const override { return channelsIn; }
    int32_t outputs() const override { return channelsOut; }
    bool process(const float* const* in, float* const* out, int32_t frames, float* coefficients,
                 std::string& error) override;
    void stop() override;

private:
    bool lost(std::string& error);

    std::string name;
    pid_t child = -1;
    FILE* toHelper = nullptr;
    FILE* fromHelper = nullptr;
    std::unique_ptr<wire::Stream> stream;
    int32_t channelsIn = 0, channelsOut = 0, block = 512;
};

// The path of a Unix file as Wine's Z: drive shows it.
std::string winePath(const std::string& path);

// Where `program` is found on PATH, or "".
std::string findOnPath(const std::string& program);

}  // namespace vantrel::render
