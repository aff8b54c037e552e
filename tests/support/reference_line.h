// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plain reference rasterisers of the unclipped one-pixel line from (x0, y0) to (x1, y1), start
// pixel painted, end pixel not, for checking TCanvas::LineTo. One steps every pixel from start to
// end (cost proportional to the length, so only for segments of up to a few million steps); the
// other computes the line's pixel on each column or row of the bitmap directly (any 32-bit end
// points). Both write only the pixels that fall inside the bitmap. Qt-free, so the fuzz targets
// share it with the unit tests.

#include "arith/bits.h"
#include "canvas/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

struct Segment
{
    std::int32_t x0, y0, x1, y1;
};

// The number of pixels the line visits: the length along its major axis.
inline std::int64_t steps(const Segment &s)
{
    return std::max(std::abs(std::int64_t { s.x1 } - s.x0), std::abs(std::int64_t { s.y1 } - s.y0));
}

// What a reference wrote: the bounding rectangle of the pixels inside the bitmap (meaningful only
// when count > 0).
struct Written
{
    TRect area { std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0 };
    int count = 0;

    void add(std::int64_t x, std::int64_t y)
    {
        area.Left = std::min<int>(area.Left, static_cast<int>(x));
        area.Top = std::min<int>(area.Top, static_cast<int>(y));
        area.Right = std::max<int>(area.Right, static_cast<int>(x) + 1);
        area.Bottom = std::max<int>(area.Bottom, static_cast<int>(y) + 1);
        ++count;
    }
};

inline bool insideBitmap(const TBitmap &bitmap, std::int64_t x, std::int64_t y)
{
    return x >= 0 && x < bitmap.Width() && y >= 0 && y < bitmap.Height();
}

// The classic Bresenham walk over every pixel from the start to just before the end, major axis x
// when |dx| >= |dy|, error term 2·minor − major stepping on >= 0; writes the pixels inside.
inline Written stepReference(TBitmap &bitmap, const Segment &s, std::uint8_t color)
{
    const std::int64_t dx = std::int64_t { s.x1 } - s.x0;
    const std::int64_t dy = std::int64_t { s.y1 } - s.y0;
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    const bool xMajor = ax >= ay;
    const std::int64_t major = xMajor ? ax : ay;
    const std::int64_t minor = xMajor ? ay : ax;
    std::int64_t x = s.x0;
    std::int64_t y = s.y0;
    std::int64_t error = 2 * minor - major;
    Written written;
    for (std::int64_t i = 0; i < major; ++i) {
        if (insideBitmap(bitmap, x, y)) {
            bitmap.setPixel(static_cast<int>(x), static_cast<int>(y), color);
            written.add(x, y);
        }
        if (error >= 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        (xMajor ? x : y) += xMajor ? sx : sy;
    }
    return written;
}

// The same pixels found one column (x-major) or row (y-major) of the bitmap at a time: the step i
// that reaches it, and the minor offset nearest to i·minor/major, a half rounded away from the
// start. Exact for any 32-bit end points.
inline Written directReference(TBitmap &bitmap, const Segment &s, std::uint8_t color)
{
    const std::int64_t dx = std::int64_t { s.x1 } - s.x0;
    const std::int64_t dy = std::int64_t { s.y1 } - s.y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t majorStart = xMajor ? s.x0 : s.y0;
    const std::int64_t minorStart = xMajor ? s.y0 : s.x0;
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const Int128 a = std::abs(majorDelta);
    const Int128 b = std::abs(minorDelta);
    Written written;
    for (std::int64_t c = 0; c < (xMajor ? bitmap.Width() : bitmap.Height()); ++c) {
        const std::int64_t i = majorDelta < 0 ? majorStart - c : c - majorStart;
        if (i < 0 || i >= a)
            continue;
        const auto k = static_cast<std::int64_t>((2 * Int128 { i } * b + a) / (2 * a));
        const std::int64_t m = minorDelta < 0 ? minorStart - k : minorStart + k;
        const std::int64_t x = xMajor ? c : m;
        const std::int64_t y = xMajor ? m : c;
        if (insideBitmap(bitmap, x, y)) {
            bitmap.setPixel(static_cast<int>(x), static_cast<int>(y), color);
            written.add(x, y);
        }
    }
    return written;
}
