// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/png_file.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Built at compile time: each entry is the CRC of one byte value after eight reflected shift
// steps, so crc32 handles a whole byte with a single lookup.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
        table[n] = c;
    }
    return table;
}();

void putBig32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
}

// Appends one chunk: length, type, data, and the CRC over type and data.
void putChunk(
    std::vector<std::uint8_t> &out, std::string_view type, const std::vector<std::uint8_t> &data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the position where the type
    // starts is kept before appending.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream holding raw in stored deflate blocks of at most 65535 bytes each.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t> &raw)
{
    constexpr std::size_t maxBlock = 65535;
    std::vector<std::uint8_t> out;
    // Deflate with a 32 KiB window, no preset dictionary, fastest level; 0x7801 is divisible by 31.
    out.push_back(0x78);
    out.push_back(0x01);
    std::size_t done = 0;
    // A do-while, so an empty raw still yields one final stored block of length 0. 140000 bytes
    // give blocks of 65535, 65535 and 8930, and only the third has the final flag.
    do {
        const std::size_t size = std::min(maxBlock, raw.size() - done);
        const bool last = done + size == raw.size();
        // Whole header byte: bit 0 marks the final block, and block type 00 is stored; the
        // remaining bits pad the header to the byte boundary that stored data needs.
        out.push_back(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(size);
        // NLEN is the one's complement of LEN; both are little-endian, unlike the big-endian PNG
        // fields.
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.push_back(static_cast<std::uint8_t>(len & 0xFFU));
        out.push_back(static_cast<std::uint8_t>(len >> 8U));
        out.push_back(static_cast<std::uint8_t>(nlen & 0xFFU));
        out.push_back(static_cast<std::uint8_t>(nlen >> 8U));
        const auto from = raw.begin() + static_cast<std::ptrdiff_t>(done);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(size));
        done += size;
    } while (done < raw.size());
    // The checksum is over the uncompressed bytes and is stored big-endian.
    putBig32(out, adler32(raw.data(), raw.size()));
    return out;
}

} // namespace

std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc)
{
    // Inverting on entry and exit lets a caller pass an earlier result as crc to continue over
    // more data; the default 0 starts from all ones.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = crcTable[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8U);
    return ~crc;
}

std::uint32_t adler32(const std::uint8_t *data, std::size_t size)
{
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing after every byte keeps a and b below 65521, so neither sum can overflow.
        a = (a + data[i]) % modulus;
        b = (b + a) % modulus;
    }
    return b << 16U | a;
}

std::vector<std::uint8_t> encodePng(
    const Raster &raster, const std::vector<std::uint32_t> &colors, int transparentIndex)
{
    std::vector<std::uint8_t> out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(raster.width));
    putBig32(header, static_cast<std::uint32_t>(raster.height));
    // Bit depth 8, colour type 3 (palette), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), { 8, 3, 0, 0, 0 });
    putChunk(out, "IHDR", header);

    std::vector<std::uint8_t> palette;
    for (const std::uint32_t rgb : colors) {
        palette.push_back(static_cast<std::uint8_t>((rgb >> 16U) & 0xFFU));
        palette.push_back(static_cast<std::uint8_t>((rgb >> 8U) & 0xFFU));
        palette.push_back(static_cast<std::uint8_t>(rgb & 0xFFU));
    }
    putChunk(out, "PLTE", palette);

    // The alpha of each entry up to the transparent one; entries after it are opaque.
    if (transparentIndex >= 0) {
        // The tRNS chunk is transparentIndex + 1 entries long. With 16, entries 0 to 15 are 0xFF
        // and entry 16 is 0; any later palette entries are opaque by default.
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(transparentIndex) + 1, 0xFF);
        alpha.back() = 0;
        putChunk(out, "tRNS", alpha);
    }

    // Each row: filter type 0 (none), then one palette index a pixel.
    std::vector<std::uint8_t> raw;
    // Each row takes width + 1 bytes: the filter byte and then the pixels.
    raw.reserve(
        static_cast<std::size_t>(raster.height) * (static_cast<std::size_t>(raster.width) + 1));
    for (int y = 0; y < raster.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < raster.width; ++x)
            raw.push_back(raster.at(x, y));
    }
    putChunk(out, "IDAT", zlibStored(raw));
    // IEND carries no data, so its CRC covers only the four type bytes.
    putChunk(out, "IEND", {});
    return out;
}
