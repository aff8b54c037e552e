// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the text of an entry field as an extended number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "arith/extended.h"
#include "numbers/exact.h"

struct ReadResult
{
    ReadResult() = default;
    ReadResult(Extended value, std::int32_t errorPosition, bool digitMissing = false)
        : value(value)
        , errorPosition(errorPosition)
        , digitMissing(digitMissing)
    { }

    Extended value;
    // 0 when the whole text was taken; otherwise the 1-based position of the first byte not
    // taken, the end of the text counting as length + 1 (an empty text gives 1).
    std::int32_t errorPosition = 0;
    // With an error: true when a digit was expected at errorPosition (the text ended too soon, or
    // no digit stood before the exponent or the end), false when the byte there is not taken.
    bool digitMissing = false;
    // When the whole text was taken: the number the text writes, exactly (its sign, digits, point
    // and exponent: "-2.5e-3" is −25·10^−4), or zero wherever value is zero (all digits zero, a
    // scale of −5120 or less, a value too small for the extended format). Zero otherwise.
    Decimal exact;
    // When the whole text was taken: true when its digits are not all zero but its value is zero,
    // a number too small for the extended format ("1e-5000", "1e-5120").
    bool tooSmall = false;
};

// Reads text byte by byte: leading blanks (byte 32 only), an optional sign, integer digits, an
// optional "." with fraction digits, at least one digit in all, an optional "E" or "e" with an
// optional sign and at least one digit, then trailing blanks (byte 32 only) up to the end of the
// text. The digits are accumulated in extended precision as
// value × 10 + digit, each operation rounded once, then scaled by 10^(exponent − fraction digits)
// from three tables of powers of ten, and the sign is applied last ("-0" is a negative zero).
// Only "." separates decimals; any other byte stops the reading.
//
// On a byte that cannot be taken, a text that ends too soon, or a number without a digit before
// its exponent or end ("", ".", "-.", "e5"), the value is the digits accumulated so far as one
// whole number, without sign or scale, and errorPosition says where. A blank after the number
// that is followed by anything but blanks is such a byte ("1 2" stops at the blank).
// Exponent digits beyond the 32-bit range saturate. A scale of 5120 or more gives 0 when the
// digits are all zero and raises EOverflow otherwise; a scale of −5120 or less gives 0.
// Raises EOverflow when the digits or the scaled value exceed the extended range.
ReadResult readNumber(std::string_view text);

// The most significant digits (counted from the first nonzero one, the point left out) that every
// text may have: the digits are accumulated as one whole number, and one of more digits may
// overflow the extended range while it is read.
constexpr std::size_t readableDigits = 4932;

// For a text whose reading overflowed: the count of its significant digits (as readableDigits
// counts them) when they are more than readableDigits while the number the text writes lies
// within the double range, so that its digits, not its value, are too many for the reading;
// nothing otherwise. Raises nothing.
std::optional<std::size_t> excessDigits(std::string_view text);
