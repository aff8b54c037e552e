// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The geometry of the coordinate system, in pixels of its picture (ui/pictures/image3.bmp):
// column x from 0 at the left, row y from 0 at the top. The picture generator (tools/) draws the
// axes here, the plot (plot/) maps the lines here, and every test of either takes its numbers
// from here. Header only, no Qt, no other dependency.

#include <cstdint>

namespace geometry {

// The size of the picture. Column 295 and row 291 are its last; the picture control shows
// columns 0..295 and rows 0..288 of it.
inline constexpr std::int32_t pictureWidth = 296;
inline constexpr std::int32_t pictureHeight = 292;

// The axes as the picture draws them: the horizontal axis on row 147 across the full width, the
// vertical axis on column 149 over the full height. They cross at pixel (149, 147).
inline constexpr std::int32_t axisRow = 147;
inline constexpr std::int32_t axisColumn = 149;

// The origin of the lines: a point (x1, x2) of an equation's line lies at column
// originColumn + scale·x1 and row originRow − scale·x2. The origin is not the crossing of the
// axes but the pixel diagonally right of and below it, (150, 148): the first white column right
// of the vertical axis and the first white row below the horizontal one. The plot never reads
// the picture; the two are independent fixed constants of the program, one pixel apart on each
// axis, and every line it draws (and every golden picture of the tests) is placed by this
// origin, not by the axes.
inline constexpr std::int32_t originColumn = axisColumn + 1;
inline constexpr std::int32_t originRow = axisRow + 1;

// Pixels per unit, on both axes and for both equations. The plot computes in the extended type,
// made from double: 14.5, like the origin's 150 and 148, is exact in float, double and the
// extended type alike, so no result depends on the type a constant is held in.
inline constexpr double scale = 14.5;

// The columns of the two segments a line is drawn as (plot/plot.h): both start on the origin's
// column, one ends on the first column, the other on rightColumn. The end pixel of a segment is
// never painted, so the left segment leaves column 0 unpainted and the right one, ending one
// column past the last (rightColumn equals pictureWidth), paints up to column 295. The left end
// lies 150 columns from the start, the right end 146.
inline constexpr std::int32_t startColumn = originColumn;
inline constexpr std::int32_t leftColumn = 0;
inline constexpr std::int32_t rightColumn = pictureWidth;

// A picture's size; the plot clips its lines to the one it is given.
struct PictureSize
{
    std::int32_t width = pictureWidth;
    std::int32_t height = pictureHeight;
};

} // namespace geometry
