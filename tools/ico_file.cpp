// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/ico_file.h"
#include "tools/little_endian.h"

std::vector<std::uint8_t> encodeIco(
    const Raster &raster, const std::vector<std::uint32_t> &colors, std::uint8_t transparent)
{
    constexpr std::uint32_t directorySize = 6 + 16;
    constexpr std::uint32_t infoHeaderSize = 40;
    constexpr std::uint32_t colorCount = 16;
    const auto width = static_cast<std::uint32_t>(raster.width);
    const auto height = static_cast<std::uint32_t>(raster.height);
    // Colour rows hold 4 bits a pixel, rounded up to whole 32-bit words: a width of 5 gives (20 +
    // 31) / 32 * 4 = 4 bytes, and a width of 16 gives 8.
    const std::uint32_t colorRowSize = (width * 4U + 31U) / 32U * 4U;
    // Mask rows hold 1 bit a pixel, likewise rounded up to 32 bits: a width of 16 gives 4 bytes,
    // and 33 gives 8.
    const std::uint32_t maskRowSize = (width + 31U) / 32U * 4U;
    const std::uint32_t pixelDataSize = (colorRowSize + maskRowSize) * height;
    // The image is the information header, a full 16-entry table and both masks; the directory
    // entry records this size and the offset directorySize at which the image begins.
    const std::uint32_t imageSize = infoHeaderSize + 4U * colorCount + pixelDataSize;

    std::vector<std::uint8_t> out;
    out.reserve(directorySize + imageSize);
    // Icon directory: reserved, type 1 (icon), one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // Its entry; a width or height of 256 is stored as 0.
    out.push_back(static_cast<std::uint8_t>(width & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(height & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(colorCount));
    out.push_back(0);
    // The planes and bits a pixel in the entry match those in the information header below.
    put16(out, 1);
    put16(out, 4);
    put32(out, imageSize);
    put32(out, directorySize);
    // Information header of the image; the height counts both masks.
    put32(out, infoHeaderSize);
    put32(out, width);
    put32(out, 2U * height);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, pixelDataSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, colorCount);
    put32(out, 0);
    // Colour table: blue, green, red, 0.
    for (std::uint32_t i = 0; i < colorCount; ++i) {
        // Entries past the supplied colours are written as black, so the table always has 16
        // entries.
        const std::uint32_t rgb = i < colors.size() ? colors[i] : 0;
        out.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));
        out.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));
        out.push_back(static_cast<std::uint8_t>((rgb >> 16U) & 0xFFU));
        out.push_back(0);
    }
    // Colour mask, bottom row first.
    for (int y = raster.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < raster.width; x += 2) {
            // Transparent pixels, and the missing column past an odd width, get index 0; every
            // other pixel keeps its low four bits.
            const auto index = [&](int column) -> std::uint8_t {
                if (column >= raster.width || raster.at(column, y) == transparent)
                    return 0;
                return raster.at(column, y) & 0x0FU;
            };
            // Two pixels go in a byte, the left one in the high nibble: indices 3 and 12 give
            // 0x3C.
            out.push_back(static_cast<std::uint8_t>(index(x) << 4U | index(x + 1)));
        }
        // Pads the row with zeros up to colorRowSize; for a width of 5 the loop wrote 3 bytes and
        // this adds 1.
        out.resize(rowStart + colorRowSize, 0);
    }
    // Transparency mask, bottom row first, the leftmost pixel in the highest bit.
    for (int y = raster.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        // The row starts zeroed, so only transparent pixels set bits, and opaque pixels keep 0 and
        // show their colour.
        out.resize(rowStart + maskRowSize, 0);
        for (int x = 0; x < raster.width; ++x) {
            if (raster.at(x, y) == transparent)
                out[rowStart + static_cast<std::size_t>(x / 8)]
                    |= static_cast<std::uint8_t>(0x80U >> static_cast<unsigned>(x % 8));
        }
    }
    return out;
}
