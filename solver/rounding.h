#pragma once

// Storing extended values as doubles, and rounding them to integers, decimals and pixel rows.

#include <cstdint>

#include "extended.h"

// The nearest double, ties to even. A finite value beyond the double range raises EOverflow; an
// infinity stays one; a value too small for a normal double becomes subnormal or zero.
double storeDouble(Extended value);

// The nearest signed 64-bit integer, ties to even (2.5 → 2, −2.5 → −2). An infinity, a NaN or a
// value outside −2^63 … 2^63 − 1 after rounding raises EInvalidOp.
std::int64_t roundToInt64(Extended value);

// value × factor rounded to an integer, divided by factor, each step in extended precision (the
// product is not stored in between). factor is 1000 for three decimals, 100 for two. Faults as
// roundToInt64 on the product.
Extended roundToDecimals(Extended value, int factor);

// The low 32 bits of roundToInt64(value), two's complement: a row outside the 32-bit range wraps
// and is no fault. Faults as roundToInt64.
std::int32_t roundToPixel(Extended value);
