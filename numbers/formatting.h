// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text of a number in a result field.

#include <cstdint>
#include <string>
#include <string_view>

#include "arith/extended.h"
#include "numbers/exact.h"
#include "numbers/rounding.h"

// At most 15 significant digits, trailing zeros and a trailing separator dropped, no digit
// grouping; exponent form from 1E+15 upward and below 1E-4, with an upper-case E, a sign and at
// least two exponent digits ("1E+15", "-9,2E+16", "1E-05"); a zero of either sign is "0". The
// decimal separator is the caller's (',' under German settings). value must be finite: an
// infinity or a NaN raises EInvalidOp instead of being shown.
std::string formatNumber(double value, char decimalSeparator);

// The text of value rounded to three or two decimals: exactly
// formatNumber(storeDouble(roundToDecimals(value, decimals))), faults included. A value too large
// to round is shown itself, and raises EOverflow only when it overflows a double. Rounded values
// with at most 15 digits, which are all that reasonable inputs give, are written straight from the
// rounded integer: such a decimal is what the double nearest it formats as.
// The program does not call it: the solver takes roundedText (below), which gives the same text
// with its number; the tests check this text against roundToDecimals.
std::string formatRounded(Extended value, Decimals decimals, char decimalSeparator);

// The second half of formatRounded: the text of scaled ÷ factorOf(decimals), where scaled is the
// value times that factor already rounded to an integer, exactly as formatRounded writes it from
// that integer. Raises no fault.
std::string formatScaled(std::int64_t scaled, Decimals decimals, char decimalSeparator);

// The text of the number (negative ? −1 : 1) × d₁,d₂d₃… × 10^exponent, as formatNumber writes a
// number: digits holds its significant digits (the first nonzero, no trailing zeros), exponent
// the decimal exponent of the first; exponent form when that is below −4 or 15 and above,
// positional otherwise. Every digit given is written; rounding them is the caller's.
std::string generalForm(bool negative, std::string_view digits, int exponent, char separator);

// A result text and the number it writes, exactly.
struct NumberText
{
    std::string text;
    Decimal value;
};
// formatNumber, formatRounded and formatScaled, each with the number its text writes.
NumberText numberText(double value, char decimalSeparator);
NumberText roundedText(Extended value, Decimals decimals, char decimalSeparator);

// True when roundedText(value, decimals, …) rounds a product that lies exactly halfway between two
// integers, which goes to the even one.
bool roundsAHalf(Extended value, Decimals decimals);
NumberText scaledText(std::int64_t scaled, Decimals decimals, char decimalSeparator);

// The number a text of formatNumber, formatRounded or formatScaled writes, exactly: an optional
// "-", digits, optionally the separator and digits, optionally "E", a sign and digits.
Decimal valueOfText(std::string_view text, char decimalSeparator);
