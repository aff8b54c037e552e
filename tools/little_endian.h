// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Appending little-endian integers to a byte buffer, as BMP and ICO files store them.

#include <cstdint>
#include <vector>

inline void put16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

inline void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16U);
}
