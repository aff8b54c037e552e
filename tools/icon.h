#pragma once

// The application icon: a small coordinate system with two crossing lines and, in the upper
// right corner, a traffic light whose green lamp is lit, on a white tile with rounded corners.
// The design is described once in units of the 32-pixel icon and drawn at any multiple of that
// size by sampling each pixel at its centre, so the 128-pixel picture is the same design with
// finer edges, not an enlargement of the 32-pixel one.

#include "tools/raster.h"

#include <cstdint>
#include <vector>

// The colour table of the icon, 16 entries as 0x00RRGGBB: the classic 16-colour palette.
std::vector<std::uint32_t> iconColors();

// The raster value of pixels outside the tile, which are transparent: one past the colour table.
constexpr std::uint8_t iconTransparent = 16;

// Draws the icon size × size pixels large. size is a positive multiple of 32.
Raster drawIcon(int size);
