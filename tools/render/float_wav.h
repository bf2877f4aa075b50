// The float WAV files the render command writes, on Linux and Windows alike:
// WAVE_FORMAT_IEEE_FLOAT with a plain fmt chunk, fact and data (the header
// the command has always written, so the same render gives the same bytes),
// RF64 with a ds64 chunk when the data outgrows a WAV header's 32-bit sizes.
#pragma once

#include <memory>
#include <string>

#include "tools/render/audio_file.h"

namespace vantrel::render {

// Starts a float WAV of `info` in `file`; null with `error` set.
std::unique_ptr<AudioWriter> openFloatWavWriter(OutputFile& file, const AudioInfo& info, std::string& error);

}  // namespace vantrel::render
