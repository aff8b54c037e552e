// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/bmp_file.h"
#include "tools/little_endian.h"

#include <fstream>

std::vector<std::uint8_t> encodeBmp(
    const Raster &raster, const std::vector<std::uint32_t> &colors, std::uint32_t pixelsPerMetre)
{
    constexpr std::uint32_t fileHeaderSize = 14;
    constexpr std::uint32_t infoHeaderSize = 40;
    const auto width = static_cast<std::uint32_t>(raster.width);
    const auto height = static_cast<std::uint32_t>(raster.height);
    // Each row is rounded up to a multiple of 4 bytes at one byte a pixel: a width of 5 gives (5 +
    // 3) / 4 * 4 = 8, so three zero bytes of padding follow each row.
    const std::uint32_t rowSize = (width + 3U) / 4U * 4U;
    // The pixel data begins after both headers and the colour table, at four bytes an entry; with
    // 256 colours that is 14 + 40 + 1024 = 1078.
    const std::uint32_t dataOffset
        = fileHeaderSize + infoHeaderSize + 4U * static_cast<std::uint32_t>(colors.size());
    const std::uint32_t dataSize = rowSize * height;

    std::vector<std::uint8_t> out;
    out.reserve(dataOffset + dataSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    // The whole file size, then one zero word covering both reserved 16-bit fields.
    put32(out, dataOffset + dataSize);
    put32(out, 0);
    put32(out, dataOffset);
    // Information header.
    put32(out, infoHeaderSize);
    put32(out, width);
    // A positive height marks the rows as stored bottom first, which the row loop below relies on.
    put32(out, height);
    put16(out, 1);
    // One plane and 8 bits a pixel, then compression 0, meaning none.
    put16(out, 8);
    put32(out, 0);
    put32(out, dataSize);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, static_cast<std::uint32_t>(colors.size()));
    put32(out, 0);
    // Colour table: blue, green, red, 0.
    for (const std::uint32_t rgb : colors) {
        out.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));
        out.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));
        out.push_back(static_cast<std::uint8_t>((rgb >> 16U) & 0xFFU));
        out.push_back(0);
    }
    // Pixel rows, bottom row first.
    for (int y = raster.height - 1; y >= 0; --y) {
        for (int x = 0; x < raster.width; ++x)
            out.push_back(raster.at(x, y));
        for (std::uint32_t pad = width; pad < rowSize; ++pad)
            out.push_back(0);
    }
    return out;
}

bool writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(
        reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, which converts to false if opening or writing failed.
    return static_cast<bool>(file.flush());
}
