// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The ideal line of an equation a·x1 + b·x2 = u on the coordinate-system picture, for checking
// what a plot paints: the column of x1 is 150 + 14.5·x1 and the row of x2 is 148 − 14.5·x2
// (plot/geometry.h), so the line is a·(X − 150) − b·(Y − 148) = 14.5·u in pixel coordinates. Double
// arithmetic on the coefficients scaled by a power of two (exactly), so that the larger of |a| and
// |b| lies in [0.5, 1); near the picture every term is then a few hundred at most. Qt-free, so the
// fuzz targets share it with the unit tests.

#include <algorithm>
#include <cmath>

#include "canvas/bitmap.h"
#include "plot/geometry.h"

class IdealLine
{
public:
    // a and b not both zero.
    IdealLine(double a, double b, double u)
    {
        int exponent = 0;
        std::frexp(std::max(std::fabs(a), std::fabs(b)), &exponent);
        a_ = std::ldexp(a, -exponent);
        b_ = std::ldexp(b, -exponent);
        u_ = std::ldexp(u, -exponent); // may become infinite: the line is then far away
        norm_ = std::hypot(a_, b_);
    }

    // True when rows are its major axis (it changes its column by at most one a row).
    bool steep() const { return std::fabs(a_) >= std::fabs(b_); }

    // The distance of the pixel centre (x, y) from the line, in pixels.
    double distance(int x, int y) const { return std::fabs(value(x, y)) / norm_; }

    // The line's other coordinate on row t (steep) or column t (not steep).
    double acrossAt(int t) const
    {
        using geometry::originColumn, geometry::originRow, geometry::scale;
        return steep() ? originColumn + (scale * u_ + b_ * (t - originRow)) / a_
                       : originRow + (a_ * (t - originColumn) - scale * u_) / b_;
    }

    // True when the line separates two of the picture's corner pixel centres, that is, when it
    // crosses the pixel centres of the picture.
    bool crosses(const TBitmap &bitmap) const
    {
        const int right = bitmap.Width() - 1, bottom = bitmap.Height() - 1;
        const double corners[]
            = { value(0, 0), value(right, 0), value(0, bottom), value(right, bottom) };
        const bool anyPositive
            = std::any_of(std::begin(corners), std::end(corners), [](double v) { return v >= 0; });
        const bool anyNegative
            = std::any_of(std::begin(corners), std::end(corners), [](double v) { return v <= 0; });
        return anyPositive && anyNegative;
    }

private:
    double value(int x, int y) const
    {
        using geometry::originColumn, geometry::originRow, geometry::scale;
        return a_ * (x - originColumn) - b_ * (y - originRow) - scale * u_;
    }

    double a_ = 0, b_ = 0, u_ = 0, norm_ = 1;
};

// What a check of the painted pixels against the line found.
struct LineCheck
{
    double farthest = 0; // the largest distance of a painted pixel from the line
    int painted = 0;
    int uncovered = -1; // a row (steep) or column the line crosses well inside with no pixel, or -1
};

// Every pixel of colour ink against the line; and every row (steep) or column of the picture on
// which the line lies at least margin pixels inside the picture must hold a painted pixel.
inline LineCheck checkPainted(
    const TBitmap &bitmap, const IdealLine &line, std::uint8_t ink, double margin = 1)
{
    LineCheck check;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.pixel(x, y) != ink)
                continue;
            ++check.painted;
            check.farthest = std::max(check.farthest, line.distance(x, y));
        }
    }
    const int along = line.steep() ? bitmap.Height() : bitmap.Width();
    const int across = line.steep() ? bitmap.Width() : bitmap.Height();
    for (int t = 0; t < along && check.uncovered < 0; ++t) {
        const double at = line.acrossAt(t);
        if (!(at >= margin && at <= across - 1 - margin))
            continue;
        bool found = false;
        for (int s = 0; s < across && !found; ++s)
            found = (line.steep() ? bitmap.pixel(s, t) : bitmap.pixel(t, s)) == ink;
        if (!found)
            check.uncovered = t;
    }
    return check;
}
