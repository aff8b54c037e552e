// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The grey ramp: the colour table in which index i is the grey 0xiiiiii (index 0 black, 255
// white). The coordinate system's picture is drawn in it, and the tests and benchmarks draw their
// bitmaps in it.

#include <cstdint>
#include <vector>

inline std::vector<std::uint32_t> greyRamp()
{
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = i * 0x010101u;
    return table;
}
