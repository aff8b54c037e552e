// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two traffic lights, 75 x 115 pixels each: the green one with its green lamp lit, the red
// one with its red lamp lit. Each is drawn onto a white background by one straight run of calls,
// an element a call (the cap and the housing as boxes, the three lamps, the foot); the lit lamp
// then sends out eight rays, from a table, over whatever they cross.

#include "tools/raster.h"

#include <cstdint>
#include <vector>

// The colour tables as 0x00RRGGBB, in the order of their indices.
std::vector<std::uint32_t> greenLightColors();
std::vector<std::uint32_t> redLightColors();

Raster drawGreenLight();
Raster drawRedLight();
