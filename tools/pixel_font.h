// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small pixel font for the numbers of the coordinate system: the digits are 7 rows high and 4
// columns wide, the 1 only 2; the minus sign is 2 columns wide on the middle row. A glyph is a
// list of rows of the same length, '#' for a full-ink pixel, '+' for a half-ink pixel that rounds
// a corner, '.' for none.

#include <string_view>
#include <vector>

constexpr int glyphHeight = 7;

// The glyph of '0'..'9' or '-'; any other character gives an empty glyph.
const std::vector<std::string_view> &glyph(char c);

// Width of a glyph in columns (0 for the empty glyph).
int glyphWidth(char c);
