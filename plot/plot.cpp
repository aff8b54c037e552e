// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot/plot.h"

#include <cmath>

#include "canvas/canvas.h"
#include "numbers/rounding.h"
#include "plot/geometry.h"

namespace {

using geometry::leftColumn;
using geometry::originColumn;
using geometry::originRow;
using geometry::rightColumn;
using geometry::scale;
using geometry::startColumn;

struct EquationFields
{
    Field first, second, third;
};

EquationFields fieldsOf(Equation equation)
{
    if (equation == Equation::First)
        return { Field::a, Field::b, Field::u };
    return { Field::c, Field::d, Field::v };
}

Extended magnitude(Extended x)
{
    return x < Extended(0.0) ? -x : x;
}

// The line a·x1 + b·x2 = u (a and b not both zero) across a picture of the given size. With the
// column X = 150 + 14.5·x1 and the row Y = 148 − 14.5·x2 the line reads a·(X − 150) − b·(Y − 148)
// = 14.5·u. It is walked along rows when |a| ≥ |b| and along columns otherwise, so that the other
// coordinate, solved for, changes by at most one pixel a step:
//     steep:   X(Y) = 150 + 14.5·u/a + (b/a)·(Y − 148)
//     shallow: Y(X) = 148 − 14.5·u/b + (a/b)·(X − 150)
// In extended precision neither overflows for doubles a, b, u. The one segment runs from the
// first edge of the walk (t = 0) to just beyond the last (t = size, not painted), its other
// coordinate rounded at both ends: each end lies within half a pixel of the line and so does
// every point between them, and the walk paints each pixel within half a pixel of the segment.
std::optional<PlotLine> clippedLine(double a, double b, double u, geometry::PictureSize picture)
{
    const Extended A = a, B = b, S = scale, U = u;
    const bool steep = magnitude(A) >= magnitude(B);
    const Extended slope = steep ? B / A : A / B;
    const Extended offset = steep ? Extended(double(originColumn)) + S * U / A
                                  : Extended(double(originRow)) - S * U / B;
    const Extended origin = steep ? Extended(double(originRow)) : Extended(double(originColumn));
    const std::int32_t size = steep ? picture.height : picture.width;
    const std::int32_t across = steep ? picture.width : picture.height;
    auto acrossAt = [&](std::int32_t t) { return offset + slope * (Extended(double(t)) - origin); };
    const Extended from = acrossAt(0);
    const Extended to = acrossAt(size);

    // The pixels across run from 0 to across − 1; low and high lie one pixel beyond the first and
    // the last. Both ends beyond the same one: the whole segment lies more than a pixel off the
    // picture, and since the walk paints only pixels within half a pixel of it, it would paint
    // nothing there; the line misses the picture. Otherwise, since the slope is at most 1, both
    // ends lie within size pixels of the picture and round to small integers.
    const Extended low = -1.0, high = double(across);
    if ((from < low && to < low) || (from > high && to > high))
        return std::nullopt;
    const std::int32_t fromAcross = roundToPixel(from);
    const std::int32_t toAcross = roundToPixel(to);
    PlotLine line;
    line.segments[0] = steep ? PlotSegment { fromAcross, 0, toAcross, size }
                             : PlotSegment { 0, fromAcross, size, toAcross };
    line.count = 1;
    return line;
}

} // namespace

std::optional<PlotLine> Plotter::map(Equation equation, std::string_view firstText,
    std::string_view secondText, std::string_view thirdText, geometry::PictureSize picture)
{
    const EquationFields fields = fieldsOf(equation);
    last_.first = readField(fields.first, firstText, last_.errorPosition);
    last_.second = readField(fields.second, secondText, last_.errorPosition);
    last_.third = readField(fields.third, thirdText, last_.errorPosition);
    if (last_.second != 0) {
        std::optional<PlotLine> line(std::in_place);
        if (twoSegments(*line))
            return line;
    } else if (last_.first == 0) {
        return std::nullopt;
    }
    return clippedLine(last_.first, last_.second, last_.third, picture);
}

// The line as two segments from its row on the start column, when m and q fit in doubles and
// the three rows in 32 bits; otherwise false.
bool Plotter::twoSegments(PlotLine &line)
{
    // Both quotients are finite in extended precision: stored, they overflow exactly when they
    // become infinite.
    const double slope = roundToDouble(Extended(last_.first) / Extended(last_.second));
    const double atZero = roundToDouble(Extended(last_.third) / Extended(last_.second));
    if (std::isinf(slope) || std::isinf(atZero))
        return false;
    last_.m = slope;
    last_.q = atZero;

    // The point with x1 = 0 on the start column; the ends 150 columns to the left and 146 to the
    // right of it.
    const std::optional<std::int32_t> start
        = roundToInt32(Extended(double(originRow)) - Extended(scale) * Extended(last_.q));
    if (!start)
        return false;
    const std::optional<std::int32_t> left = roundToInt32(
        Extended(double(*start)) - Extended(double(startColumn - leftColumn)) * Extended(last_.m));
    const std::optional<std::int32_t> right = roundToInt32(
        Extended(double(*start)) + Extended(double(rightColumn - startColumn)) * Extended(last_.m));
    if (!left || !right)
        return false;
    last_.y0 = *start;
    last_.yL = *left;
    last_.yR = *right;

    line.segments = { PlotSegment { startColumn, last_.y0, leftColumn, last_.yL },
        PlotSegment { startColumn, last_.y0, rightColumn, last_.yR } };
    line.count = 2;
    return true;
}

void Plotter::draw(TCanvas &canvas, const PlotLine &line)
{
    for (int i = 0; i < line.count; ++i) {
        const PlotSegment &segment = line.segments[std::size_t(i)];
        canvas.MoveTo(segment.fromX, segment.fromY);
        canvas.LineTo(segment.toX, segment.toY);
    }
}
