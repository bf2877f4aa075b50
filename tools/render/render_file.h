// One input rendered into one output: read in chunks, played through the
// effect block by block, mixed, written through the codec into the output's
// new file, which replaces the old one only once it is whole on the disk.
#pragma once

#include <string>

#include "tools/render/audio_file.h"
#include "tools/render/effect.h"
#include "tools/render/render_options.h"

namespace vantrel::render {

struct RenderJob {
    std::string input;
    std::string output;
    OutputFormat format;
    std::string coefficients;  // "" for none
};

enum class Outcome { Done, Failed, Interrupted };

// Renders `job` with `effect` as `options` ask, saying on stderr what went
// wrong, what was folded or clipped and what was replaced.
Outcome renderFile(Effect& effect, const std::string& pluginName, const RenderOptions& options, const RenderJob& job);

// "vantrel-render: <message>" on stderr.
void say(const std::string& message);

}  // namespace vantrel::render
