#include "tests/artwork/picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdio>

#ifndef VANTREL_BITMAP_DIR
#error "VANTREL_BITMAP_DIR must name the folder of the committed bitmaps"
#endif

namespace vantrel::artwork_test {

namespace {
uint32_t le(const std::vector<uint8_t>& f, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | f[at + i];
    return v;
}
}  // namespace

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> data;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(file);
    return data;
}

bool readBmpHeader(const std::vector<uint8_t>& f, BmpHeader& h) {
    if (f.size() < 54) return false;
    h.signature = f[0] == 'B' && f[1] == 'M';
    h.fileSize = le(f, 2, 4);
    h.pixelOffset = le(f, 10, 4);
    h.infoSize = le(f, 14, 4);
    h.width = static_cast<int32_t>(le(f, 18, 4));
    h.height = static_cast<int32_t>(le(f, 22, 4));
    h.planes = static_cast<uint16_t>(le(f, 26, 2));
    h.bitsPerPixel = static_cast<uint16_t>(le(f, 28, 2));
    h.compression = le(f, 30, 4);
    h.coloursUsed = le(f, 46, 4);
    return true;
}

Picture loadPicture(const std::string& path) {
    Picture p;
    const std::vector<uint8_t> file = readFile(path);
    int w = 0, h = 0, channels = 0;
    unsigned char* data = file.empty()
                              ? nullptr
                              : stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 3);
    if (!data) return p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = Pixel{data[3 * i], data[3 * i + 1], data[3 * i + 2]};
    stbi_image_free(data);
    return p;
}

std::string committedPath(const std::string& file) { return std::string(VANTREL_BITMAP_DIR) + "/" + file; }

Picture committed(const std::string& file) { return loadPicture(committedPath(file)); }

}  // namespace vantrel::artwork_test
