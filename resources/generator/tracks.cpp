#include "resources/generator/drawings.h"

#include <algorithm>
#include <cmath>

namespace vantrel::artwork {

namespace {

constexpr Rgb kGrooveDark = grey(82);
constexpr Rgb kHorizontalGrooveLight = grey(206);
constexpr Rgb kVerticalGrooveLight = grey(198);

constexpr int kGrooveWidth = kGrooveLast - kGrooveFirst + 1;

// How much of image pixel (across, along) of the groove is open; across
// counts image pixels from the groove's first row or column, along from the
// track's start, the track being `length` 1x pixels long. The ends are half
// discs squeezed into kGrooveEndCurve 1x pixels, so the groove curves in
// there.
double grooveCoverage(Grid grid, int across, int along, int length) {
    constexpr int kSamples = 4;
    const double half = kGrooveWidth / 2.0;
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const double p = grid.at(along, (i + 0.5) / kSamples);
            const double fromEnd = std::min(p, length - p);
            if (fromEnd >= kGrooveEndCurve) {
                ++inside;
                continue;
            }
            const double a = (grid.at(across, (j + 0.5) / kSamples) - half) / half;
            const double e = (kGrooveEndCurve - fromEnd) / kGrooveEndCurve;
            if (a * a + e * e <= 1.0) ++inside;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

// The groove's shade at image pixel `across` (as above): dark on its first
// 1x row or column, light on its last.
Rgb grooveShade(Grid grid, int across, Rgb light) {
    return mix(kGrooveDark, light, (grid.centre(across)) / (kGrooveWidth - 1));
}

}  // namespace

Image drawHorizontalTrack(const Image& background, Grid grid) {
    Image track = background.crop(grid.pixels(el::kHorizontalSliderLeft), grid.pixels(el::kHorizontalSliderTop),
                                  grid.pixels(kHorizontalTrackSize.width), grid.pixels(kHorizontalTrackSize.height));
    const int first = grid.pixels(kGrooveFirst);
    for (int y = first; y < grid.pixels(kGrooveLast + 1); ++y)
        for (int x = 0; x < track.width(); ++x)
            track.at(x, y) = mix(track.at(x, y), grooveShade(grid, y - first, kHorizontalGrooveLight),
                                 grooveCoverage(grid, y - first, x, kHorizontalTrackSize.width));
    return track;
}

Image drawVerticalTrack(const Image& background, Grid grid) {
    Image track = background.crop(grid.pixels(el::kVerticalSliderLeft), grid.pixels(el::kVerticalSliderTop),
                                  grid.pixels(kVerticalTrackSize.width), grid.pixels(kVerticalTrackSize.height));
    const int first = grid.pixels(kGrooveFirst);
    for (int y = 0; y < track.height(); ++y)
        for (int x = first; x < grid.pixels(kGrooveLast + 1); ++x)
            track.at(x, y) = mix(track.at(x, y), grooveShade(grid, x - first, kVerticalGrooveLight),
                                 grooveCoverage(grid, x - first, y, kVerticalTrackSize.height));
    return track;
}

}  // namespace vantrel::artwork
