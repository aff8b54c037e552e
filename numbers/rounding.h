// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Storing extended values as doubles, and rounding them to integers, decimals and pixel rows.

#include <cstdint>
#include <optional>

#include "arith/extended.h"

// The nearest double, ties to even. A finite value beyond the double range raises EOverflow; an
// infinity stays one; a value too small for a normal double becomes subnormal or zero.
double storeDouble(Extended value);

// The nearest double as storeDouble gives it, except that a finite value beyond the double range
// gives the infinity of its sign instead of a fault. Never faults.
double roundToDouble(Extended value);

// True when value is a normal double: finite, nonzero, and neither subnormal nor infinite.
bool isNormalDouble(double value);

// The nearest signed 64-bit integer, ties to even (2.5 → 2, −2.5 → −2). An infinity, a NaN or a
// value outside −2^63 … 2^63 − 1 after rounding raises EInvalidOp.
std::int64_t roundToInt64(Extended value);

// True when roundToInt64 takes value without a fault: it rounds to −2^63 … 2^63 − 1.
// The program does not call it: the tests check roundToInt64's faults against it.
bool roundsIntoInt64(Extended value);

// The nearest integer, ties to even, when it lies in −2^31 … 2^31 − 1 (roundToPixel then gives
// it unwrapped); nothing otherwise, an infinity and a NaN included. Never faults.
std::optional<std::int32_t> roundToInt32(Extended value);

// The decimals a result is rounded to, each by its factor, the power of ten that makes them
// whole: three for a solution, two for a quotient of a singular system. There are no others.
enum class Decimals { two = 100, three = 1000 };

// 100 for two decimals, 1000 for three.
constexpr int factorOf(Decimals decimals)
{
    return static_cast<int>(decimals);
}

// value × factor rounded to an integer, divided by factor, each step in extended precision (the
// product is not stored in between), factor being factorOf(decimals). When the product lies
// outside the 64-bit range, value is given back unchanged: its magnitude is then at least
// 2^63 / 1000 > 2^53, so as a double it is a whole number already. Never faults.
// The program does not call it: formatRounded (formatting.h) writes the same result in one pass.
// It is the definition the tests check formatRounded against, bit for bit.
Extended roundToDecimals(Extended value, Decimals decimals);

// The low 32 bits of roundToInt64(value), two's complement: a row outside the 32-bit range wraps
// and is no fault. Faults as roundToInt64.
std::int32_t roundToPixel(Extended value);
