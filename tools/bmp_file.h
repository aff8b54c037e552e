// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing a raster as an uncompressed 8-bit BMP file with the 40-byte information header: the
// colour table follows the header, the pixel rows are stored bottom row first, each padded with
// zero bytes to a multiple of 4.

#include "tools/raster.h"

#include <cstdint>
#include <string>
#include <vector>

// Takes the raster, its colour table as 0x00RRGGBB values (1 to 256 entries, every pixel a valid
// index into it) and the resolution in pixels per metre, stored for both directions. Gives the
// complete file; the colours-used field is the size of the table.
std::vector<std::uint8_t> encodeBmp(
    const Raster &raster, const std::vector<std::uint32_t> &colors, std::uint32_t pixelsPerMetre);

// Writes bytes to path, replacing the file; false when the file cannot be written.
bool writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes);
