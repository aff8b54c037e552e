// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/canvas.h"

#include "arith/bits.h"
#include "canvas/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// How a segment is rasterised. It is walked along its major axis, the one with the larger extent a
// (x when both are equal); the other, minor extent is b <= a. Step i (0 <= i < a) paints the pixel
// that lies i further along the major axis than the start and
//     k(i) = floor((2·i·b + a) / (2·a))
// further along the minor axis: the whole number nearest to the exact offset i·b/a, a half rounded
// away from the start. This is the classic Bresenham walk whose error term starts at 2·b − a and
// steps the minor axis when it is >= 0. Step a, the end pixel, is never painted.
//
// How it is clipped. Both offsets grow monotonically with i, so the steps whose pixel lies inside
// the bitmap along one axis form an interval of i, and the visible steps are the intersection of
// the two intervals with [0, a). Both are found in closed form; the walk then starts at the first
// visible step with the error term that step has, so no invisible step is ever taken and the
// pixels painted are exactly those of the unclipped walk.
//
// Magnitudes: a and b are below 2^32 and the offsets to the bitmap's edges below 2^33, so the
// products in the closed forms need 128 bits in general; when a is below 2^29 they fit in 64 bits,
// which is the case for every segment of a plot and keeps the divisions cheap. The walk itself
// stays within 64 bits.
//
// Cost. The minor offsets of the first and last step inside along the major axis are computed
// first (two divisions); when both lie inside, every step between them does, and the closed forms
// for the minor axis are skipped. Each step of the walk writes one pixel and picks the
// next index and error term from the sign of the error term.

namespace {

// The steps first..last (inclusive); empty when first > last.
struct Steps
{
    std::int64_t first;
    std::int64_t last;
};

// One axis of the segment: coordinate(t) = start + dir·t for the offset t along it.
struct Axis
{
    std::int64_t start;
    std::int64_t dir; // +1 or -1
    std::int64_t extent; // |end − start|
    int size; // the bitmap's width or height
    std::ptrdiff_t stride; // index distance between neighbouring pixels along the axis
};

// The visible steps of a segment and the state of the walk at the first of them.
struct VisibleWalk
{
    std::int64_t first; // the first visible step
    std::int64_t last; // the last visible step
    std::int64_t minorFirst; // k(first)
    std::int64_t minorLast; // k(last)
    std::int64_t rest; // (2·first·b + a) mod 2·a, the error term at the first step
};

// num / den rounded up; den > 0.
template <class Int> Int ceilDiv(Int num, Int den)
{
    const Int quotient = num / den;
    return (num % den != 0 && num > 0) ? quotient + 1 : quotient;
}

// The offsets t for which the axis coordinate lies in [0, size).
Steps insideOffsets(const Axis &axis)
{
    if (axis.dir > 0)
        return { -axis.start, axis.size - 1 - axis.start };
    return { axis.start - (axis.size - 1), axis.start };
}

Axis makeAxis(std::int32_t from, std::int32_t to, int size, std::ptrdiff_t stride)
{
    const std::int64_t delta = std::int64_t { to } - std::int64_t { from };
    return { from, delta < 0 ? -1 : 1, delta < 0 ? -delta : delta, size, stride };
}

// The visible steps of the segment with major extent a > 0, in arithmetic of type Int wide enough
// for the products (see Magnitudes); false when no step is visible.
template <class Int> bool visibleWalk(const Axis &major, const Axis &minor, VisibleWalk &walk)
{
    const Int a = major.extent;
    const Int b = minor.extent;
    // k(0) is 0: a segment that starts inside needs no division for its first step.
    auto minorOffset = [&](Int i) { return i == 0 ? Int(0) : (2 * i * b + a) / (2 * a); };

    // Steps whose major coordinate is inside.
    const Steps majorInside = insideOffsets(major);
    Int first = std::max<Int>(0, majorInside.first);
    Int last = std::min<Int>(a - 1, majorInside.last);
    if (first > last)
        return false;
    Int minorFirst = minorOffset(first);
    Int minorLast = minorOffset(last);

    // Steps whose minor offset k(i) lies in the inside offsets [lo, hi]. The offsets grow with i,
    // so nothing is cut when k(first) and k(last) are inside. Otherwise: k(i) >= lo exactly when
    // i >= (2·a·lo − a) / (2·b), and k(i) <= hi exactly when i < (2·a·(hi + 1) − a) / (2·b).
    // Without a minor extent k(i) is always 0.
    const Steps minorInside = insideOffsets(minor);
    if (minorFirst < minorInside.first || minorLast > minorInside.last) {
        if (b == 0)
            return false;
        const Int lo = minorInside.first;
        const Int hi = minorInside.last;
        first = std::max(first, ceilDiv<Int>(2 * a * lo - a, 2 * b));
        last = std::min(last, ceilDiv<Int>(2 * a * (hi + 1) - a, 2 * b) - 1);
        if (first > last)
            return false;
        minorFirst = minorOffset(first);
        minorLast = minorOffset(last);
    }
    walk.first = static_cast<std::int64_t>(first);
    walk.last = static_cast<std::int64_t>(last);
    walk.minorFirst = static_cast<std::int64_t>(minorFirst);
    walk.minorLast = static_cast<std::int64_t>(minorLast);
    walk.rest = static_cast<std::int64_t>(2 * first * b + a - 2 * a * minorFirst);
    return true;
}

} // namespace

TCanvas::TCanvas(TBitmap &bitmap)
    : bitmap_(bitmap)
{ }

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y)
{
    penPos_ = { X, Y };
}

std::uint8_t TCanvas::penColorIndex()
{
    if (!colorIndexValid_ || indexedColor_ != pen_.Color) {
        indexedColor_ = pen_.Color;
        colorIndex_ = bitmap_.nearestColorIndex(pen_.Color);
        colorIndexValid_ = true;
    }
    return colorIndex_;
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    const TPoint from = penPos_;
    penPos_ = { X, Y };

    // Major and minor axis.
    const Axis xAxis = makeAxis(from.X, X, bitmap_.Width(), 1);
    const Axis yAxis = makeAxis(from.Y, Y, bitmap_.Height(), bitmap_.Width());
    const bool xMajor = xAxis.extent >= yAxis.extent;
    const Axis &major = xMajor ? xAxis : yAxis;
    const Axis &minor = xMajor ? yAxis : xAxis;
    if (major.extent == 0)
        return;

    VisibleWalk walk;
    const bool visible = major.extent < (std::int64_t { 1 } << 29)
        ? visibleWalk<std::int64_t>(major, minor, walk)
        : visibleWalk<Int128>(major, minor, walk);
    if (!visible)
        return;

    // The first and last visible pixel; every step between them is visible too.
    auto pixelAt = [&](std::int64_t i, std::int64_t k) {
        const std::int64_t along = major.start + major.dir * i;
        const std::int64_t across = minor.start + minor.dir * k;
        return xMajor
            ? TPoint { static_cast<std::int32_t>(along), static_cast<std::int32_t>(across) }
            : TPoint { static_cast<std::int32_t>(across), static_cast<std::int32_t>(along) };
    };
    const TPoint firstPixel = pixelAt(walk.first, walk.minorFirst);
    const TPoint lastPixel = pixelAt(walk.last, walk.minorLast);

    // Walk from the first visible step with the error term it has there, kept as rest − 2·a so
    // that the minor step is due when it turns non-negative.
    const std::int64_t twoA = 2 * major.extent;
    const std::int64_t twoB = 2 * minor.extent;
    const std::ptrdiff_t straight = major.dir * major.stride;
    const std::ptrdiff_t diagonal = straight + minor.dir * minor.stride;
    std::int64_t error = walk.rest - twoA;
    std::ptrdiff_t at = std::ptrdiff_t { firstPixel.Y } * bitmap_.Width() + firstPixel.X;
    std::uint8_t *const pixels = bitmap_.scanLine(0);
    const std::uint8_t color = penColorIndex();
    for (std::int64_t n = walk.last - walk.first + 1; n > 0; --n) {
        pixels[at] = color;
        const std::int64_t stay = error + twoB;
        const std::int64_t turn = stay - twoA;
        const bool minorStep = stay >= 0;
        error = minorStep ? turn : stay;
        at += minorStep ? diagonal : straight;
    }

    bitmap_.changed({ std::min(firstPixel.X, lastPixel.X), std::min(firstPixel.Y, lastPixel.Y),
        std::max(firstPixel.X, lastPixel.X) + 1, std::max(firstPixel.Y, lastPixel.Y) + 1 });
}
