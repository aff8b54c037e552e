// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The coordinate system, 296 x 292 pixels in grey levels (index i is grey level i, the colour
// table of canvas/grey_ramp.h): a light speckled background, the horizontal axis on row 147 and
// the vertical axis on column 149 with their arrowheads and letters, and the ticks and numbers
// -9 .. 9 on both axes. The size and the axes are those of plot/geometry.h, which the plot maps
// its lines by.

#include "plot/geometry.h"
#include "tools/raster.h"

#include <array>
#include <cstdint>

// Where the value's tick and number lie. On the horizontal axis the number spans columns
// numberLeft..numberRight; on the vertical axis its first row is numberTop. The 0 has no ticks
// (tickColumn and tickRow -1) and no number on the vertical axis.
struct AxisMark
{
    int value;
    int tickColumn;
    int numberLeft;
    int numberRight;
    int tickRow;
    int numberTop;
};

const std::array<AxisMark, 19> &axisMarks();

// Draws the picture; the same every time.
Raster drawCoordinateSystem();
