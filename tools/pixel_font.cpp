// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/pixel_font.h"

#include <array>

namespace {

using Glyph = std::vector<std::string_view>;

// The table is built on the first call and then shared; it is indexed by the digit's value, so
// entry 0 is '0'.
const std::array<Glyph, 10> &digits()
{
    static const std::array<Glyph, 10> table { {
        { "+##+", "#..#", "#..#", "#..#", "#..#", "#..#", "+##+" }, // 0
        { ".#", "##", ".#", ".#", ".#", ".#", ".#" }, // 1
        { "+##+", "#..#", "...#", "..#+", ".#+.", "#+..", "####" }, // 2
        { "+##+", "#..#", "...#", ".##.", "...#", "#..#", "+##+" }, // 3
        { "..#.", ".##.", "+.#.", "#.#.", "####", "..#.", "..#." }, // 4
        { "####", "#...", "###+", "...#", "...#", "#..#", "+##+" }, // 5
        { "+##+", "#...", "#...", "###+", "#..#", "#..#", "+##+" }, // 6
        { "####", "...#", "..#+", "..#.", ".#+.", ".#..", ".#.." }, // 7
        { "+##+", "#..#", "#..#", "+##+", "#..#", "#..#", "+##+" }, // 8
        { "+##+", "#..#", "#..#", "+###", "...#", "...#", "+##+" }, // 9
    } };
    return table;
}

} // namespace

const std::vector<std::string_view> &glyph(char c)
{
    static const Glyph minus { "..", "..", "..", "##", "..", "..", ".." };
    static const Glyph none;
    // '7' gives digits()[7] and '-' gives minus. Every other character gets the one static empty
    // glyph, so each returned reference stays valid for the whole run.
    if (c >= '0' && c <= '9')
        return digits()[static_cast<std::size_t>(c - '0')];
    return c == '-' ? minus : none;
}

int glyphWidth(char c)
{
    const Glyph &g = glyph(c);
    // Every row of a glyph has the same length, so the first row gives the width: '1' gives 2, '-'
    // gives 2 and 'x' gives 0.
    return g.empty() ? 0 : static_cast<int>(g.front().size());
}
