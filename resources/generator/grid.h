// The resolution a drawing is made at: `factor` image pixels per pixel of
// the 1x geometry. Shapes are evaluated in 1x coordinates at the centre of
// each image pixel (pixel n of the 1x image has its centre at n), so at
// factor 1 every formula sees exactly the integers it always did.
#pragma once

#include <cmath>

namespace vantrel::artwork {

struct Grid {
    double factor = 1.0;

    // Image pixels covered by `logical` 1x pixels (an edge at 1x column n
    // falls on image column pixels(n)).
    int pixels(int logical) const { return static_cast<int>(std::lround(logical * factor)); }
    // The 1x coordinate of the centre of image pixel i.
    double centre(int i) const { return (i + 0.5) / factor - 0.5; }
    // The 1x coordinate of a point at fraction `sub` (0..1) across image pixel i.
    double at(int i, double sub) const { return (i + sub) / factor; }
    // The 1x pixel that image pixel i lies in.
    int cell(int i) const { return static_cast<int>(std::floor((i + 0.5) / factor)); }
};

}  // namespace vantrel::artwork
