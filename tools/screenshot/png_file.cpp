#include "tools/screenshot/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vantrel::hostwindow {

bool writePng(const Image& image, const char* path) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (uint32_t p : image.pixels) {
        rgb.push_back(static_cast<unsigned char>(p >> 16));
        rgb.push_back(static_cast<unsigned char>(p >> 8));
        rgb.push_back(static_cast<unsigned char>(p));
    }
    return stbi_write_png(path, image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace vantrel::hostwindow
