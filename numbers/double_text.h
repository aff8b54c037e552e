// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of a double that std::to_chars gives: the shortest that reads back as the double, in
// the plain form (fixed or scientific, whichever is shorter, fixed on a tie) or the scientific
// one, and the scientific form with a given number of decimals. Where the standard library has
// no std::to_chars for double (the one of the WebAssembly build), the same bytes come from
// snprintf, which rounds correctly there; tst_double_text holds both against each other.

enum class DoubleForm { plain, scientific };

// The longest text the functions below write: sign, 17 digits, point, exponent, and the plain
// form's leading or trailing zeros where it is chosen for being no longer.
constexpr int doubleTextCapacity = 32;

// Each writes the text of a finite value to first (room for doubleTextCapacity characters, no
// terminator) and gives the end of it.
char *shortestText(char *first, double value, DoubleForm form);
char *scientificText(char *first, double value, int decimals);

// The snprintf forms of the two, used where std::to_chars is missing; built everywhere so that
// they can be compared with std::to_chars. They assume the C library's "C" locale.
char *shortestTextByPrintf(char *first, double value, DoubleForm form);
char *scientificTextByPrintf(char *first, double value, int decimals);
