// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the window's pictures from their BMP files without an image library: an uncompressed
// 8-bit BMP as tools/bmp_file writes it (a 14-byte file header, an information header of at least
// 40 bytes, the colour table after it, the pixel rows bottom row first, each padded to a multiple
// of 4 bytes). Anything else is refused with the reason, before any pixel memory is taken.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "canvas/bitmap.h"

struct BmpReading
{
    // The picture with its colour table and indices exactly as stored; nullptr when refused.
    std::unique_ptr<TBitmap> bitmap;
    // Why the file was refused, a German clause (for example "die Datei endet vor ihren
    // Bildzeilen"); empty when it was read.
    std::string failure;
};

BmpReading readBmp(std::span<const std::uint8_t> file);
