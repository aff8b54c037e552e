// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The colour table of a test bitmap: index i is the grey 0xiiiiii, so index 0 is black and 255
// white. Qt-free.

#include <cstdint>
#include <vector>

inline std::vector<std::uint32_t> greyRamp()
{
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = i * 0x010101u;
    return table;
}
