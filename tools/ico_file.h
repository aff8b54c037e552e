// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing a raster as a Windows icon file holding one image: the icon directory, then the image
// as a 4-bit device-independent bitmap with 16 colours, its height doubled for the two masks.
// The colour (XOR) mask stores rows bottom first, 4 bits a pixel, high nibble first, each row
// padded to a multiple of 4 bytes; the transparency (AND) mask follows, 1 bit a pixel, set where
// the pixel is transparent, rows likewise. Transparent pixels have colour index 0.

#include "tools/raster.h"

#include <cstdint>
#include <vector>

// Takes the raster (1 to 256 pixels wide and high), its 16 colours as 0x00RRGGBB values, and the
// raster value that marks transparent pixels (any value outside 0..15). Every other pixel is an
// index into the colours. Gives the complete file.
std::vector<std::uint8_t> encodeIco(
    const Raster &raster, const std::vector<std::uint32_t> &colors, std::uint8_t transparent);
