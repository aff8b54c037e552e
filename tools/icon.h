// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application icon: a small coordinate system with two crossing lines and, in the upper
// right corner, a traffic light whose green lamp is lit, on a white tile with rounded corners.
// The design is described once in units of the 32-pixel icon and drawn at each size of the
// desktop's icon theme by sampling each pixel at its centre, so the 128-pixel picture is the same
// design with finer edges, not an enlargement of the 32-pixel one; below 32 pixels the thin parts
// are widened to one pixel, so none of them vanishes.

#include "tools/raster.h"

#include <cstdint>
#include <vector>

// The colour table of the icon, 16 entries as 0x00RRGGBB: the classic 16-colour palette.
std::vector<std::uint32_t> iconColors();

// The raster value of pixels outside the tile, which are transparent: one past the colour table.
constexpr std::uint8_t iconTransparent = 16;

// The sizes the icon is drawn at for the icon theme.
constexpr int iconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

// Draws the icon size × size pixels large. size is one of iconSizes.
Raster drawIcon(int size);
