// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The working of a solve, for the classroom: the two equations, the three determinants with the
// numbers put in, the case and its reason, and the result as the window shows it, as German lines
// of plain text. Qt-free, so every shell shows the same text.

#include <string>
#include <vector>

#include "numbers/exact.h"
#include "solver/solve_record.h"

// The working of a click as lines of UTF-8 text, an empty line between its parts, read from its
// record: the numbers as typed, the exact determinants, the rules that matched and the values
// shown, as a board writes them ("−" for a negative number, "x1 − x2" for 1·x1 − 1·x2). Numbers
// are written with the record's separator; a typed number exactly, a computed value exactly up to
// 15 significant digits and otherwise rounded to 15 (half away from zero) after "≈"; a solution or
// quotient ends in the text of its result field, after "=" where that is its exact value and after
// "≈" where it is rounded, then preceded by the exact value where that is short (a decimal of at
// most 12 significant digits, a fraction in lowest terms of at most 6 digits above and below) and
// followed, where the exact value lies halfway between two neighbours of the last place shown, by
// which way the rounding went and why. The lines of the result fields quote them as they are. A
// click that a quotient's overflow ended names that quotient, its value and the limit.
std::vector<std::string> workingLines(const SolveRecord &record);

// The text of an exact decimal as formatNumber writes a number, with every significant digit
// (rounded: false), or rounded to 15 significant digits, half away from zero, when it has more
// (rounded: true).
struct DecimalText
{
    std::string text;
    bool rounded = false;
};
DecimalText formatDecimal(const Decimal &value, char separator, bool roundTo15);
