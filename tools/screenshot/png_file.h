// Writes an image as a PNG file.
#pragma once

#include "tools/screenshot/host_window.h"

namespace vantrel::hostwindow {

// False when the file cannot be written.
bool writePng(const Image& image, const char* path);

}  // namespace vantrel::hostwindow
