// Windows bitmap files: uncompressed 24 bits per pixel, no colour table,
// rows stored bottom-up and padded to 4 bytes, the form the resource
// compiler binds as a BITMAP resource.
#pragma once

#include "resources/generator/image.h"

#include <string>
#include <vector>

namespace vantrel::artwork {

std::vector<uint8_t> encodeBmp(const Image& image);

// Writes the encoded image; false when the file cannot be written whole.
bool writeBmp(const std::string& path, const Image& image);

}  // namespace vantrel::artwork
