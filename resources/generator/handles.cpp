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
    // Distance of a pixel's centre from the centre, 1 on the outline.
    double radius(int x, int y) const { return std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry); }
};

}  // namespace

Image drawHandle(Size size, Rgb glow) {
    Image image(size.width, size.height, kWhite);
    // The ball takes all rows but the last, which holds the shadow; the
    // shadow is the ball's outline moved one row down.
    const double ballHeight = size.height - 1;
    const Ellipse ball{size.width / 2.0, ballHeight / 2.0, size.width / 2.0 - 0.25, ballHeight / 2.0};
    const Ellipse shadow{ball.cx, ball.cy + 1.0, ball.rx, ball.ry};
    // The rim is the ball's outermost ring of pixels: those with a
    // neighbour outside the ball.
    const auto inBall = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size.width && y < size.height && ball.radius(x, y) <= 1.0;
    };
    const int top = 0, bottom = size.height - 2;
    const double highlightX = ball.cx, highlightY = std::floor(ballHeight / 4.0) + 0.5;

    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const double r = ball.radius(x, y);
            if (r > 1.0) {
                if (shadow.radius(x, y) <= 1.0 && y + 0.5 > ball.cy)
                    image.at(x, y) = mix(kShadowNear, kShadowFar, std::abs(x + 0.5 - ball.cx) / ball.rx);
                continue;
            }
            const double t = static_cast<double>(y - top) / (bottom - top);
            if (!inBall(x - 1, y) || !inBall(x + 1, y) || !inBall(x, y - 1) || !inBall(x, y + 1)) {
                image.at(x, y) = mix(kRimTop, kRimBottom, t);
                continue;
            }
            const double inner = static_cast<double>(y - top - 1) / (bottom - top - 2);
            Rgb c =
                inner <= kBodyFlat ? kBody : mix(kBody, glow, std::pow((inner - kBodyFlat) / (1.0 - kBodyFlat), 1.4));
            const double hx = (x + 0.5 - highlightX) / (ball.rx * 0.55);
            const double hy = (y + 0.5 - highlightY) / (ball.ry * 0.25);
            const double h = 1.0 - hx * hx - hy * hy;
            if (h > 0) c = mix(c, kHighlight, std::min(1.0, h * 1.8));
            image.at(x, y) = c;
        }
    return image;
}

}  // namespace vantrel::artwork
