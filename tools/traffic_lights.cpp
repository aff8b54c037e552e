// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/traffic_lights.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int lightWidth = 75;
constexpr int lightHeight = 115;

// A point of a picture: column, row.
struct Point
{
    int x;
    int y;
};

// A ray: a straight stroke from its inner end to its outer end.
struct Ray
{
    Point inner;
    Point outer;
};

// The colours of one lamp: its face, its rim (one pixel wide, inside the disc's bounds; the rim
// on the upper left may differ from the rest to shade the disc) and the pixels just outside it.
struct LampLook
{
    std::uint8_t face;
    std::uint8_t rimUpperLeft;
    std::uint8_t rimLowerRight;
    std::uint8_t outside;
};

// Draws an elliptic disc filling the box x0..x1, y0..y1. A pixel belongs to the disc when its
// centre lies inside the ellipse inscribed in the box; the rim is every disc pixel with a
// horizontal or vertical neighbour outside, and the outside colour goes to each pixel outside the
// disc that touches a rim pixel diagonally but not straight, which softens the steps of the rim.
void drawLamp(Raster &r, int x0, int y0, int x1, int y1, const LampLook &look)
{
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    const double rx = (x1 - x0 + 1) / 2.0;
    const double ry = (y1 - y0 + 1) / 2.0;
    const auto inside = [&](int x, int y) {
        const double u = (x - cx) / rx;
        const double v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    const auto straightOutside = [&](int x, int y) {
        return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    };
    for (int y = y0 - 1; y <= y1 + 1; ++y) {
        for (int x = x0 - 1; x <= x1 + 1; ++x) {
            if (inside(x, y)) {
                if (!straightOutside(x, y))
                    r.set(x, y, look.face);
                else
                    r.set(x, y, (x - cx) + (y - cy) < 0 ? look.rimUpperLeft : look.rimLowerRight);
                continue;
            }
            const bool straight
                = inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1);
            const bool diagonal = inside(x - 1, y - 1) || inside(x + 1, y - 1)
                || inside(x - 1, y + 1) || inside(x + 1, y + 1);
            if (diagonal && !straight)
                r.set(x, y, look.outside);
        }
    }
}

// Draws a ray with flat ends: the pixels whose centres lie within halfWidth of the line between
// the two ends, and between the ends, take the ray colour, so both end pixels are in it. Along
// both sides lie bands of the edge colours, the first reaching one pixel beyond the ray colour (so
// that a level ray has a grey row on either side), each further band edgeStep beyond that. The
// tests along the ray are exact integer ones, so that no rounding can drop an end pixel.
void drawRay(
    Raster &r, const Ray &ray, std::uint8_t color, const std::vector<std::uint8_t> &edgeColors)
{
    constexpr double halfWidth = 2.1;
    constexpr double firstEdge = 1.0;
    constexpr double edgeStep = 0.8;
    const int dx = ray.outer.x - ray.inner.x;
    const int dy = ray.outer.y - ray.inner.y;
    const int lengthSquared = dx * dx + dy * dy;
    const double length = std::sqrt(static_cast<double>(lengthSquared));
    const int reach = 5;
    const int left = std::min(ray.inner.x, ray.outer.x) - reach;
    const int right = std::max(ray.inner.x, ray.outer.x) + reach;
    const int top = std::min(ray.inner.y, ray.outer.y) - reach;
    const int bottom = std::max(ray.inner.y, ray.outer.y) + reach;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int px = x - ray.inner.x;
            const int py = y - ray.inner.y;
            const int along = px * dx + py * dy;
            if (along < 0 || along > lengthSquared)
                continue;
            const double across = std::abs(px * dy - py * dx) / length;
            if (across <= halfWidth) {
                r.set(x, y, color);
                continue;
            }
            for (std::size_t band = 0; band < edgeColors.size(); ++band) {
                if (across <= halfWidth + firstEdge + edgeStep * static_cast<double>(band)) {
                    r.set(x, y, edgeColors[band]);
                    break;
                }
            }
        }
    }
}

} // namespace

std::vector<std::uint32_t> greenLightColors()
{
    return { 0x000000, 0xFF0000, 0x008400, 0xFFFF00, 0x848484, 0xC6C6C6, 0xFFFFFF };
}

std::vector<std::uint32_t> redLightColors()
{
    return { 0x000000, 0x313131, 0xFF0000, 0x008400, 0xFFFF00, 0x848484, 0xC6C6C6, 0xFFFFFF };
}

Raster drawGreenLight()
{
    enum : std::uint8_t { black, red, green, yellow, midGrey, lightGrey, white };
    Raster r(lightWidth, lightHeight, white);

    // Cap: a mid-grey line over a mid-grey box with a black outline.
    r.fill(21, 1, 45, 1, midGrey);
    r.fill(20, 2, 46, 5, black);
    r.fill(21, 3, 45, 4, midGrey);

    // Housing: face, edge columns, then the top and bottom rows across the whole width.
    r.fill(18, 7, 50, 88, lightGrey);
    r.fill(15, 7, 15, 88, lightGrey);
    r.fill(16, 7, 16, 88, black);
    r.fill(17, 7, 17, 88, midGrey);
    r.fill(51, 7, 52, 88, midGrey);
    r.fill(15, 6, 52, 6, midGrey);
    r.fill(15, 89, 52, 89, midGrey);
    r.fill(15, 90, 52, 90, black);

    // Lamps.
    drawLamp(r, 22, 10, 44, 32, { red, black, black, midGrey });
    drawLamp(r, 22, 38, 44, 60, { yellow, black, black, midGrey });
    drawLamp(r, 22, 64, 44, 86, { green, black, black, midGrey });

    // Foot.
    r.fill(28, 91, 40, 101, midGrey);
    r.fill(28, 91, 28, 100, lightGrey);
    r.fill(29, 91, 29, 100, black);
    r.fill(39, 91, 39, 100, black);
    r.fill(29, 100, 39, 100, black);

    // Rays of the lit green lamp.
    constexpr std::array<Ray, 8> rays { {
        { { 34, 61 }, { 35, 44 } }, // up
        { { 42, 63 }, { 57, 49 } }, // up-right
        { { 50, 74 }, { 70, 74 } }, // right
        { { 44, 86 }, { 57, 102 } }, // down-right
        { { 34, 93 }, { 33, 111 } }, // down
        { { 25, 87 }, { 12, 99 } }, // down-left
        { { 19, 76 }, { 2, 76 } }, // left
        { { 21, 64 }, { 6, 56 } }, // up-left
    } };
    for (const Ray &ray : rays)
        drawRay(r, ray, green, { midGrey });
    return r;
}

Raster drawRedLight()
{
    enum : std::uint8_t { black, darkGrey, red, green, yellow, midGrey, lightGrey, white };
    Raster r(lightWidth, lightHeight, white);

    // Hood: a dark-grey box with a mid-grey band inside and a mid-grey top row.
    r.fill(20, 9, 50, 9, midGrey);
    r.fill(20, 10, 50, 14, darkGrey);
    r.fill(22, 11, 48, 12, midGrey);

    // Housing: face, edge columns, then the top and bottom rows across the whole width.
    r.fill(18, 16, 53, 100, lightGrey);
    r.fill(15, 16, 15, 100, lightGrey);
    r.fill(16, 16, 16, 100, darkGrey);
    r.fill(17, 16, 17, 100, midGrey);
    r.fill(54, 16, 54, 100, midGrey);
    r.fill(55, 16, 55, 100, darkGrey);
    r.fill(56, 16, 56, 100, lightGrey);
    r.fill(15, 15, 56, 15, midGrey);
    r.fill(15, 101, 56, 101, darkGrey);
    r.fill(15, 102, 56, 102, midGrey);
    r.fill(29, 102, 43, 102, darkGrey);

    // Lamps.
    drawLamp(r, 23, 19, 47, 41, { red, darkGrey, black, midGrey });
    drawLamp(r, 23, 48, 47, 70, { yellow, darkGrey, black, midGrey });
    drawLamp(r, 23, 75, 47, 98, { green, darkGrey, black, midGrey });

    // Foot.
    r.fill(30, 103, 43, 113, midGrey);
    r.fill(30, 103, 31, 112, darkGrey);
    r.fill(42, 103, 42, 112, darkGrey);
    r.fill(43, 103, 43, 112, lightGrey);
    r.fill(30, 112, 42, 112, darkGrey);
    r.set(30, 112, black);
    r.set(42, 112, black);

    // Rays of the lit red lamp.
    constexpr std::array<Ray, 8> rays { {
        { { 37, 15 }, { 36, 0 } }, // up
        { { 51, 22 }, { 58, 9 } }, // up-right
        { { 54, 31 }, { 71, 30 } }, // right
        { { 47, 46 }, { 59, 55 } }, // down-right
        { { 34, 44 }, { 38, 60 } }, // down
        { { 23, 42 }, { 10, 56 } }, // down-left
        { { 20, 31 }, { 2, 32 } }, // left
        { { 23, 20 }, { 10, 10 } }, // up-left
    } };
    for (const Ray &ray : rays)
        drawRay(r, ray, red, { midGrey, lightGrey });
    return r;
}
