#include "platform/canvas.h"

#include "platform/bitmap.h"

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
// products in the closed forms need 128 bits; the walk itself stays within 64 bits.

namespace {

__extension__ typedef __int128 Wide;

// The steps first..last (inclusive); empty when first > last.
struct Steps
{
    Wide first;
    Wide last;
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

// num / den rounded up; den > 0.
Wide ceilDiv(Wide num, Wide den)
{
    const Wide quotient = num / den;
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
    const Wide a = major.extent;
    const Wide b = minor.extent;
    if (a == 0)
        return;

    // Steps whose major coordinate is inside.
    const Steps majorInside = insideOffsets(major);
    Wide first = std::max<Wide>(0, majorInside.first);
    Wide last = std::min<Wide>(a - 1, majorInside.last);

    // Steps whose minor offset k(i) lies in the inside offsets [lo, hi]: k(i) >= lo exactly when
    // i >= (2·a·lo − a) / (2·b), and k(i) <= hi exactly when i < (2·a·(hi + 1) − a) / (2·b).
    // Without a minor extent k(i) is always 0.
    const Steps minorInside = insideOffsets(minor);
    if (b == 0) {
        if (minorInside.first > 0 || minorInside.last < 0)
            return;
    } else {
        first = std::max(first, ceilDiv(2 * a * minorInside.first - a, 2 * b));
        last = std::min(last, ceilDiv(2 * a * (minorInside.last + 1) - a, 2 * b) - 1);
    }
    if (first > last)
        return;

    // The first and last visible pixel; every step between them is visible too.
    auto minorOffset = [&](Wide i) { return static_cast<std::int64_t>((2 * i * b + a) / (2 * a)); };
    auto pixelAt = [&](Wide i) {
        const std::int64_t along = major.start + major.dir * static_cast<std::int64_t>(i);
        const std::int64_t across = minor.start + minor.dir * minorOffset(i);
        return xMajor
            ? TPoint { static_cast<std::int32_t>(along), static_cast<std::int32_t>(across) }
            : TPoint { static_cast<std::int32_t>(across), static_cast<std::int32_t>(along) };
    };
    const TPoint firstPixel = pixelAt(first);
    const TPoint lastPixel = pixelAt(last);

    // Walk from the first visible step with the error term it has there: 2·i·b + a = 2·a·k + rest.
    const std::int64_t twoA = static_cast<std::int64_t>(2 * a);
    const std::int64_t twoB = static_cast<std::int64_t>(2 * b);
    std::int64_t rest = static_cast<std::int64_t>((2 * first * b + a) % (2 * a));
    const std::ptrdiff_t majorStep = major.dir * major.stride;
    const std::ptrdiff_t minorStep = minor.dir * minor.stride;
    std::ptrdiff_t at = std::ptrdiff_t { firstPixel.Y } * bitmap_.Width() + firstPixel.X;
    std::uint8_t *const pixels = bitmap_.scanLine(0);
    const std::uint8_t color = penColorIndex();
    for (std::int64_t n = static_cast<std::int64_t>(last - first) + 1; n > 0; --n) {
        pixels[at] = color;
        at += majorStep;
        rest += twoB;
        if (rest >= twoA) {
            rest -= twoA;
            at += minorStep;
        }
    }

    bitmap_.changed({ std::min(firstPixel.X, lastPixel.X), std::min(firstPixel.Y, lastPixel.Y),
        std::max(firstPixel.X, lastPixel.X) + 1, std::max(firstPixel.Y, lastPixel.Y) + 1 });
}
