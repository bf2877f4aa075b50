// An opaque RGB colour, 0..255 per channel.
#pragma once

#include <cstdint>

struct CColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t unused = 0;

    constexpr bool operator==(const CColor& o) const { return red == o.red && green == o.green && blue == o.blue; }
    constexpr bool operator!=(const CColor& o) const { return !(*this == o); }

    // Packed as 0x00RRGGBB, the layout of the kit's pixel buffers.
    constexpr uint32_t packed() const { return (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue); }
    static constexpr CColor fromPacked(uint32_t p) { return CColor{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 0}; }
};

constexpr CColor kBlackCColor{0, 0, 0, 0};
constexpr CColor kWhiteCColor{255, 255, 255, 0};
// Pixels of exactly this colour are left out by CBitmap::drawTransparent.
constexpr CColor kTransparentCColor{255, 255, 255, 0};
