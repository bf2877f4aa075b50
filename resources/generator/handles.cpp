#include "resources/generator/drawings.h"

#include <algorithm>
#include <cmath>

namespace vantrel::artwork {

namespace {

constexpr Rgb kRimTop{0, 0, 99};
constexpr Rgb kRimBottom{33, 99, 181};
constexpr Rgb kHighlight{165, 189, 222};
constexpr Rgb kBody{107, 156, 206};
constexpr Rgb kShadowNear = grey(148);
constexpr Rgb kShadowFar = grey(189);

// Fraction of the ball's height, from the top, over which the body keeps its
// darkest blue before brightening towards the glow.
constexpr double kBodyFlat = 0.5;

struct Ellipse {
    double cx, cy, rx, ry;
    // Distance of the 1x point (px, py) from the centre, 1 on the outline
    // (pixel x's centre is x + 0.5 in these coordinates).
    double radius(double px, double py) const { return std::hypot((px - cx) / rx, (py - cy) / ry); }
};

}  // namespace

Image drawHandle(Size size, Rgb glow, Grid grid) {
    Image image(grid.pixels(size.width), grid.pixels(size.height), kWhite);
    // The ball takes all rows but the last, which holds the shadow; the
    // shadow is the ball's outline moved one row down.
    const double ballHeight = size.height - 1;
    const Ellipse ball{size.width / 2.0, ballHeight / 2.0, size.width / 2.0 - 0.25, ballHeight / 2.0};
    const Ellipse shadow{ball.cx, ball.cy + 1.0, ball.rx, ball.ry};
    // The rim is the ball's outermost ring, one 1x pixel wide: the points
    // with a point one 1x pixel away outside the ball.
    const auto inBall = [&](double px, double py) {
        return px >= 0 && py >= 0 && px < size.width && py < size.height && ball.radius(px, py) <= 1.0;
    };
    const int top = 0, bottom = size.height - 2;
    const double highlightX = ball.cx, highlightY = std::floor(ballHeight / 4.0) + 0.5;

    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The pixel's centre, and its row in 1x rows.
            const double px = grid.centre(x) + 0.5, py = grid.centre(y) + 0.5, row = grid.centre(y);
            const double r = ball.radius(px, py);
            if (r > 1.0) {
                if (shadow.radius(px, py) <= 1.0 && py > ball.cy)
                    image.at(x, y) = mix(kShadowNear, kShadowFar, std::abs(px - ball.cx) / ball.rx);
                continue;
            }
            const double t = (row - top) / (bottom - top);
            if (!inBall(px - 1, py) || !inBall(px + 1, py) || !inBall(px, py - 1) || !inBall(px, py + 1)) {
                image.at(x, y) = mix(kRimTop, kRimBottom, t);
                continue;
            }
            const double inner = (row - top - 1) / (bottom - top - 2);
            Rgb c =
                inner <= kBodyFlat ? kBody : mix(kBody, glow, std::pow((inner - kBodyFlat) / (1.0 - kBodyFlat), 1.4));
            const double hx = (px - highlightX) / (ball.rx * 0.55);
            const double hy = (py - highlightY) / (ball.ry * 0.25);
            const double h = 1.0 - hx * hx - hy * hy;
            if (h > 0) c = mix(c, kHighlight, std::min(1.0, h * 1.8));
            image.at(x, y) = c;
        }
    return image;
}

}  // namespace vantrel::artwork
