// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/picture_scaling.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// a / b rounded down and up, for a >= 0 and b > 0.
long long floorDiv(long long a, long long b)
{
    // For a >= 0 and b > 0, truncating division already rounds down, so no correction is needed.
    return a / b;
}
long long ceilDiv(long long a, long long b)
{
    // Adding b − 1 before truncating rounds any remainder up, e.g. 7 / 3 gives (7 + 2) / 3 = 3,
    // while 6 / 3 stays 2.
    return (a + b - 1) / b;
}
}

TPictureScaler::TPictureScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(sourceWidth)
    , sourceHeight_(sourceHeight)
    , targetWidth_(targetWidth)
    , targetHeight_(targetHeight)
{
    // Every later division uses these sizes as divisors, so a zero or negative size is refused
    // before any axis is built.
    if (sourceWidth < 1 || sourceHeight < 1 || targetWidth < 1 || targetHeight < 1)
        throw std::invalid_argument("TPictureScaler: every size must be at least 1");
    columns_ = makeAxis(sourceWidth, targetWidth);
    rows_ = makeAxis(sourceHeight, targetHeight);
}

// Screen pixel i spans [i·source, (i + 1)·source) and picture pixel j spans
// [j·target, (j + 1)·target) on a common scale; the weight of j in i is their overlap there.
TPictureScaler::Axis TPictureScaler::makeAxis(int source, int target)
{
    Axis axis;
    // One entry per screen pixel plus the closing entry pushed after the loop.
    axis.first.reserve(static_cast<std::size_t>(target) + 1);
    for (long long i = 0; i < target; ++i) {
        axis.first.push_back(axis.taps.size());
        const long long begin = i * source, end = (i + 1) * source;
        // Example, source 2 and target 3: screen pixel 1 spans [2, 4), so j runs from floor(2 / 3)
        // = 0 to below ceil(4 / 3) = 2, and picture pixels 0 and 1 each get overlap 1, together
        // the source length 2.
        for (long long j = floorDiv(begin, target); j < ceilDiv(end, target); ++j) {
            const long long overlap = std::min(end, (j + 1) * target) - std::max(begin, j * target);
            if (overlap > 0)
                axis.taps.push_back(
                    Tap { static_cast<int>(j), static_cast<std::uint32_t>(overlap) });
        }
    }
    // The closing entry lets taps first[i]..first[i + 1] bound screen pixel i, including the last
    // one.
    axis.first.push_back(axis.taps.size());
    return axis;
}

TRect TPictureScaler::targetArea(const TRect &sourceArea) const
{
    const auto range = [](int from, int to, int source, int target, int &begin, int &end) {
        from = std::clamp(from, 0, source);
        to = std::clamp(to, 0, source);
        // Example, source 2 and target 3, picture columns [1, 2): begin floor(3 / 2) = 1 and end
        // ceil(6 / 2) = 3; screen columns 1 and 2 both overlap picture column 1.
        begin = static_cast<int>(floorDiv(static_cast<long long>(from) * target, source));
        end = static_cast<int>(ceilDiv(static_cast<long long>(to) * target, source));
    };
    TRect area;
    range(sourceArea.Left, sourceArea.Right, sourceWidth_, targetWidth_, area.Left, area.Right);
    range(sourceArea.Top, sourceArea.Bottom, sourceHeight_, targetHeight_, area.Top, area.Bottom);
    if (sourceArea.isEmpty() || area.isEmpty())
        return TRect {};
    return area;
}

void TPictureScaler::scale(const std::uint32_t *source, std::ptrdiff_t sourceStride,
    std::uint32_t *target, std::ptrdiff_t targetStride, const TRect &targetArea) const
{
    // The requested area is clipped to the target, so callers may pass any rectangle.
    const int left = std::max(targetArea.Left, 0), right = std::min(targetArea.Right, targetWidth_);
    const int top = std::max(targetArea.Top, 0),
              bottom = std::min(targetArea.Bottom, targetHeight_);
    if (left >= right || top >= bottom)
        return;
    // Each screen pixel inside one picture pixel (a whole factor): a copy, one row computed and
    // repeated for the rows that take the same picture row.
    if (columns_.taps.size() == static_cast<std::size_t>(targetWidth_)
        && rows_.taps.size() == static_cast<std::size_t>(targetHeight_)) {
        // Every screen pixel has at least one tap, so tap counts equal to the target sizes mean
        // exactly one tap each: taps[x] is screen pixel x's only picture pixel, weight and mean
        // not needed.
        for (int y = top; y < bottom; ++y) {
            std::uint32_t *out = target + y * targetStride;
            const int row = rows_.taps[static_cast<std::size_t>(y)].index;
            // Only a row already written in this call may be copied, hence y > top; the copy
            // covers just [left, right).
            if (y > top && rows_.taps[static_cast<std::size_t>(y) - 1].index == row) {
                std::copy(out - targetStride + left, out - targetStride + right, out + left);
                continue;
            }
            const std::uint32_t *line = source + row * sourceStride;
            for (int x = left; x < right; ++x)
                out[x] = 0xff000000u | line[columns_.taps[static_cast<std::size_t>(x)].index];
        }
        return;
    }
    // Column weights add up to sourceWidth and row weights to sourceHeight, so the products over
    // one screen pixel add up to their product.
    const std::uint64_t total
        = static_cast<std::uint64_t>(sourceWidth_) * static_cast<std::uint64_t>(sourceHeight_);
    for (int y = top; y < bottom; ++y) {
        const std::size_t rowBegin = rows_.first[static_cast<std::size_t>(y)];
        const std::size_t rowEnd = rows_.first[static_cast<std::size_t>(y) + 1];
        std::uint32_t *out = target + y * targetStride;
        for (int x = left; x < right; ++x) {
            const std::size_t columnBegin = columns_.first[static_cast<std::size_t>(x)];
            const std::size_t columnEnd = columns_.first[static_cast<std::size_t>(x) + 1];
            std::uint64_t red = 0, green = 0, blue = 0;
            for (std::size_t r = rowBegin; r < rowEnd; ++r) {
                const Tap row = rows_.taps[r];
                const std::uint32_t *line = source + row.index * sourceStride;
                for (std::size_t c = columnBegin; c < columnEnd; ++c) {
                    const Tap column = columns_.taps[c];
                    const std::uint64_t weight = std::uint64_t { row.weight } * column.weight;
                    const std::uint32_t pixel = line[column.index];
                    red += weight * ((pixel >> 16) & 0xffu);
                    green += weight * ((pixel >> 8) & 0xffu);
                    blue += weight * (pixel & 0xffu);
                }
            }
            // The weights add up to total; halves round up.
            const auto mean = [total](std::uint64_t sum) {
                // Example, total 4 and sum 10 (mean 2.5): (20 + 4) / 8 = 3.
                return static_cast<std::uint32_t>((2 * sum + total) / (2 * total));
            };
            out[x] = 0xff000000u | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
        }
    }
}

int scaledLength(int length, double scale)
{
    // std::lround rounds halves away from zero, so length 3 at scale 1.5 gives 5; a tiny scale
    // would give 0, raised to 1.
    return std::max(1, static_cast<int>(std::lround(length * scale)));
}
