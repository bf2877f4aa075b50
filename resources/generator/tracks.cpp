#include "resources/generator/drawings.h"

#include <algorithm>
#include <cmath>

namespace vantrel::artwork {

namespace {

constexpr Rgb kGrooveDark = grey(82);
constexpr Rgb kHorizontalGrooveLight = grey(206);
constexpr Rgb kVerticalGrooveLight = grey(198);

constexpr int kGrooveWidth = kGrooveLast - kGrooveFirst + 1;

// How much of the groove's cross-section at position `across` (0 at its
// first row or column) is open `along` pixels from the nearer end of a
// groove `length` long: the ends are half discs squeezed into
// kGrooveEndCurve pixels, so the groove curves in there.
double grooveCoverage(int across, int along, int length) {
    const int fromEnd = std::min(along, length - 1 - along);
    if (fromEnd >= kGrooveEndCurve) return 1.0;
    constexpr int kSamples = 4;
    const double half = kGrooveWidth / 2.0;
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const double a = (across + (j + 0.5) / kSamples - half) / half;
            const double e = (kGrooveEndCurve - fromEnd - (i + 0.5) / kSamples) / kGrooveEndCurve;
            if (a * a + e * e <= 1.0) ++inside;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

Rgb grooveShade(int across, Rgb light) {
    return mix(kGrooveDark, light, static_cast<double>(across) / (kGrooveWidth - 1));
}

}  // namespace

Image drawHorizontalTrack(const Image& background) {
    Image track = background.crop(el::kHorizontalSliderLeft, el::kHorizontalSliderTop, kHorizontalTrackSize.width,
                                  kHorizontalTrackSize.height);
    for (int y = kGrooveFirst; y <= kGrooveLast; ++y)
        for (int x = 0; x < track.width(); ++x) {
            const int across = y - kGrooveFirst;
            track.at(x, y) = mix(track.at(x, y), grooveShade(across, kHorizontalGrooveLight),
                                 grooveCoverage(across, x, track.width()));
        }
    return track;
}

Image drawVerticalTrack(const Image& background) {
    Image track = background.crop(el::kVerticalSliderLeft, el::kVerticalSliderTop, kVerticalTrackSize.width,
                                  kVerticalTrackSize.height);
    for (int y = 0; y < track.height(); ++y)
        for (int x = kGrooveFirst; x <= kGrooveLast; ++x) {
            const int across = x - kGrooveFirst;
            track.at(x, y) = mix(track.at(x, y), grooveShade(across, kVerticalGrooveLight),
                                 grooveCoverage(across, y, track.height()));
        }
    return track;
}

}  // namespace vantrel::artwork
