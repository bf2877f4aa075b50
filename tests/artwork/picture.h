// The committed artwork files as the tests read them: decoded with
// stb_image, the decoder the headless editor kit uses, plus the header
// fields of the file itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::artwork_test {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Pixel a, Pixel b) { return !(a == b); }
};

constexpr Pixel kWhitePixel{255, 255, 255};
constexpr Pixel greyPixel(uint8_t v) { return Pixel{v, v, v}; }

struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // top row first

    Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Fields of a BMP file's headers that tell its storage form.
struct BmpHeader {
    bool signature = false;  // "BM"
    uint32_t fileSize = 0, pixelOffset = 0, infoSize = 0;
    int32_t width = 0, height = 0;  // height > 0: rows stored bottom-up
    uint16_t planes = 0, bitsPerPixel = 0;
    uint32_t compression = 0, coloursUsed = 0;
};

std::vector<uint8_t> readFile(const std::string& path);
bool readBmpHeader(const std::vector<uint8_t>& file, BmpHeader& header);
// Empty picture when the file cannot be read or decoded.
Picture loadPicture(const std::string& path);

// The committed bitmaps, by file name.
std::string committedPath(const std::string& file);
Picture committed(const std::string& file);

}  // namespace vantrel::artwork_test
