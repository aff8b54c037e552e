// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/bmp_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The BMP file header is 14 bytes, and the smallest accepted info header, BITMAPINFOHEADER, is 40.
constexpr std::uint64_t fileHeaderSize = 14;
constexpr std::uint64_t smallestInfoHeader = 40;

// Little-endian read with no bounds check; the caller must make sure bytes at to at + 3 exist.
std::uint32_t get32(std::span<const std::uint8_t> file, std::size_t at)
{
    return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8
        | std::uint32_t(file[at + 2]) << 16 | std::uint32_t(file[at + 3]) << 24;
}

std::uint16_t get16(std::span<const std::uint8_t> file, std::size_t at)
{
    return std::uint16_t(file[at] | file[at + 1] << 8);
}

BmpReading refused(std::string reason)
{
    return BmpReading { nullptr, std::move(reason) };
}

} // namespace

BmpReading readBmp(std::span<const std::uint8_t> file)
{
    if (file.size() < fileHeaderSize + smallestInfoHeader)
        return refused("die Datei ist kürzer als die Kopfdaten einer BMP-Datei");
    if (file[0] != 'B' || file[1] != 'M')
        return refused("die Datei beginnt nicht mit „BM“, ist also keine BMP-Datei");
    // Fixed offsets of the file and info headers; the size check above guarantees bytes 0 to 53,
    // which covers the last field read, at 46.
    const std::uint64_t dataOffset = get32(file, 10);
    const std::uint64_t headerSize = get32(file, 14);
    // Width and height are signed; a negative height would mean rows stored top first.
    const auto width = std::int32_t(get32(file, 18));
    const auto height = std::int32_t(get32(file, 22));
    const std::uint16_t planes = get16(file, 26);
    const std::uint16_t bitsPerPixel = get16(file, 28);
    const std::uint32_t compression = get32(file, 30);
    std::uint64_t colorCount = get32(file, 46);

    if (headerSize < smallestInfoHeader)
        return refused("der Informationskopf hat " + std::to_string(headerSize)
            + " Bytes; gelesen werden Köpfe ab 40 Bytes");
    // Summed in 64 bits, so a header size near 2³² cannot wrap past the check.
    if (fileHeaderSize + headerSize > file.size())
        return refused("der Informationskopf reicht über das Dateiende");
    if (planes != 1)
        return refused(std::to_string(planes) + " Ebenen statt einer");
    if (bitsPerPixel != 8)
        return refused(std::to_string(bitsPerPixel) + " Bit je Pixel; gelesen werden nur 8");
    if (compression != 0)
        return refused(
            "komprimiert (Verfahren " + std::to_string(compression) + "); gelesen wird nur ohne");
    if (width < 1 || height < 1)
        return refused("Breite " + std::to_string(width) + " und Höhe " + std::to_string(height)
            + "; beide müssen positiv sein");
    // A colour count of 0 means a full table, which for 8 bits per pixel is 256 entries.
    if (colorCount == 0)
        colorCount = 256;
    if (colorCount > 256)
        return refused(std::to_string(colorCount) + " Farben; eine Farbtabelle hat höchstens 256");
    const std::uint64_t tableStart = fileHeaderSize + headerSize;
    const std::uint64_t tableEnd = tableStart + 4 * colorCount;
    // The table must also end no later than the pixel data begins, so colours and pixels never
    // overlap.
    if (tableEnd > file.size() || tableEnd > dataOffset)
        return refused("die Farbtabelle reicht über das Dateiende oder in die Bildzeilen");
    // In 64 bits: no width and height can make these wrap. The padding after the last pixel of
    // the last row may be missing.
    const std::uint64_t rowSize = (std::uint64_t(width) + 3) / 4 * 4;
    // Example: a width of 5 gives a row size of 8; with a height of 3 and a data offset of 1078,
    // the file needs 1078 + 2 × 8 + 5 = 1099 bytes.
    if (dataOffset + rowSize * std::uint64_t(height - 1) + std::uint64_t(width) > file.size())
        return refused("die Datei endet vor dem Ende ihrer Bildzeilen");

    std::vector<std::uint32_t> colors(colorCount);
    for (std::size_t i = 0; i < colorCount; ++i)
        colors[i] = get32(file, std::size_t(tableStart + 4 * i)) & 0xffffffu;
    auto bitmap = std::make_unique<TBitmap>(width, height, std::move(colors));
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first, so bitmap row y comes from stored row height − 1 − y; row
        // 0 is the last one in the file.
        const std::uint8_t *row
            = file.data() + dataOffset + rowSize * std::uint64_t(height - 1 - y);
        std::uint8_t *target = bitmap->scanLine(y);
        std::memcpy(target, row, std::size_t(width));
        // With a full table every byte names a colour.
        if (colorCount == 256)
            continue;
        // Only the row's largest byte is checked: if it names a table entry, every byte in the row
        // does. Returning here frees the partly filled bitmap.
        const std::uint8_t *highest = std::max_element(target, target + width);
        if (*highest >= colorCount)
            return refused("Pixel (" + std::to_string(highest - target) + ", " + std::to_string(y)
                + ") nennt Farbe " + std::to_string(*highest) + ", die Farbtabelle hat "
                + std::to_string(colorCount));
    }
    // The empty reason marks success.
    return BmpReading { std::move(bitmap), {} };
}
