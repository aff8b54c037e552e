// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing a raster as a PNG file with a colour palette, 8 bits a pixel, no interlace. The image
// data is a zlib stream of stored (uncompressed) deflate blocks, so the writer needs no
// compression library; the file is the same byte for byte on every run.

#include "tools/raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The CRC-32 of PNG chunks and zip (polynomial 0xEDB88320, reflected, inverted in and out).
std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc = 0);

// The Adler-32 checksum that ends a zlib stream.
std::uint32_t adler32(const std::uint8_t *data, std::size_t size);

// Takes the raster, its palette as 0x00RRGGBB values (1 to 256 entries, every pixel a valid index
// into it) and the index of the palette entry that is fully transparent, or -1 for none. Gives
// the complete file: signature, IHDR, PLTE, tRNS (only with a transparent entry), IDAT, IEND.
std::vector<std::uint8_t> encodePng(
    const Raster &raster, const std::vector<std::uint32_t> &colors, int transparentIndex);
