// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/icon.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Design coordinates: 528 units to a pixel of the 32-pixel icon, so that the pixel centres of
// every size drawn (16, 22, 24, 32, 48, 64, 128, 256: 2 · size divides 32 · 528) fall on whole
// units and every test below is exact integer arithmetic, well inside 64 bits.
constexpr std::int64_t unit = 528;
constexpr int designSize = 32;

// A length of the design in units, to the nearest unit.
constexpr std::int64_t at(double pixels)
{
    return static_cast<std::int64_t>(pixels * unit + 0.5);
}

struct Point
{
    std::int64_t x;
    std::int64_t y;
};

enum : std::uint8_t {
    black,
    maroon,
    green,
    olive,
    navy,
    purple,
    teal,
    silver,
    grey,
    red,
    lime,
    yellow,
    blue,
    fuchsia,
    aqua,
    white
};

// The rectangle x0..x1, y0..y1 (edges in design units) with its corners rounded by radius r.
// Points on an edge are outside, so that shapes whose edges lie on pixel borders cover whole
// pixels at every size.
bool inRoundedBox(
    Point p, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t r)
{
    if (p.x <= x0 || p.x >= x1 || p.y <= y0 || p.y >= y1)
        return false;
    const std::int64_t cx = p.x < x0 + r ? x0 + r : (p.x > x1 - r ? x1 - r : p.x);
    const std::int64_t cy = p.y < y0 + r ? y0 + r : (p.y > y1 - r ? y1 - r : p.y);
    const std::int64_t dx = p.x - cx;
    const std::int64_t dy = p.y - cy;
    return dx * dx + dy * dy < r * r;
}

bool inDisc(Point p, Point centre, std::int64_t r)
{
    const std::int64_t dx = p.x - centre.x;
    const std::int64_t dy = p.y - centre.y;
    return dx * dx + dy * dy < r * r;
}

// A stroke with flat ends: points between the ends whose distance from the line a-b is below
// halfWidth.
bool inStroke(Point p, Point a, Point b, std::int64_t halfWidth)
{
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const std::int64_t px = p.x - a.x;
    const std::int64_t py = p.y - a.y;
    const std::int64_t along = px * dx + py * dy;
    const std::int64_t lengthSquared = dx * dx + dy * dy;
    if (along < 0 || along > lengthSquared)
        return false;
    const std::int64_t across = px * dy - py * dx;
    // across² < halfWidth² · length², kept below 2^63 by the icon's small coordinates.
    return across * across < halfWidth * halfWidth * lengthSquared;
}

bool inTriangle(Point p, Point a, Point b, Point c)
{
    const auto side = [&p](Point from, Point to) {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    const std::int64_t s0 = side(a, b);
    const std::int64_t s1 = side(b, c);
    const std::int64_t s2 = side(c, a);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

// The colour of the design at point p, painter's order: later elements cover earlier ones.
// pixel is the width of a pixel of the size drawn, in units. Below 32 pixels the rim and the
// strokes are widened to a little more than one pixel, so that each still covers at least one
// pixel centre across its width: they neither vanish nor break into dots.
std::uint8_t colorAt(Point p, std::int64_t pixel)
{
    const bool small = pixel > unit;
    const auto atLeastAPixel
        = [pixel, small](std::int64_t width) { return small ? std::max(width, pixel + 1) : width; };
    const auto halfAtLeastAPixel = [pixel, small](std::int64_t half) {
        return small ? std::max(half, pixel / 2 + 1) : half;
    };

    // Tile: a grey rim one pixel wide around a white face.
    if (!inRoundedBox(p, at(1), at(1), at(31), at(31), at(4)))
        return iconTransparent;
    const std::int64_t rim = atLeastAPixel(at(1));
    std::uint8_t color
        = inRoundedBox(p, at(1) + rim, at(1) + rim, at(31) - rim, at(31) - rim, at(4) - rim) ? white
                                                                                             : grey;

    // Axes, one pixel wide, each with an arrow head.
    const std::int64_t axisHalf = halfAtLeastAPixel(unit / 2);
    if (inStroke(p, { at(7.5), at(28) }, { at(7.5), at(6) }, axisHalf)
        || inTriangle(p, { at(7.5), at(3) }, { at(4.5), at(7) }, { at(10.5), at(7) }))
        color = black;
    if (inStroke(p, { at(4), at(23.5) }, { at(26), at(23.5) }, axisHalf)
        || inTriangle(p, { at(29), at(23.5) }, { at(25), at(20.5) }, { at(25), at(26.5) }))
        color = black;

    // The two equations' lines, crossing in the first quadrant.
    const std::int64_t lineHalf = halfAtLeastAPixel(at(0.85));
    if (inStroke(p, { at(4), at(28) }, { at(21), at(5) }, lineHalf))
        color = blue;
    if (inStroke(p, { at(3.5), at(10) }, { at(28), at(20.5) }, lineHalf))
        color = red;

    // Traffic light: a black housing with the red lamp dark and the green lamp lit.
    if (inRoundedBox(p, at(20), at(3), at(29), at(19), at(2))) {
        color = black;
        if (inDisc(p, { at(24.5), at(7.5) }, at(2.6)))
            color = maroon;
        if (inDisc(p, { at(24.5), at(14.5) }, at(2.6)))
            color = lime;
    }
    return color;
}

} // namespace

std::vector<std::uint32_t> iconColors()
{
    return { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };
}

Raster drawIcon(int size)
{
    Raster r(size, size, iconTransparent);
    // The centre of pixel x spans (x + 1/2) / size of the design's width.
    const std::int64_t span = designSize * unit;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point centre { (2 * x + 1) * span / (2 * size), (2 * y + 1) * span / (2 * size) };
            r.set(x, y, colorAt(centre, span / size));
        }
    }
    return r;
}
