// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The 80-bit extended format, computed in software with integers only, so that every CPU gives
// the same bits: a sign bit, a 15-bit exponent biased by 16383 and a 64-bit significand whose
// leading (integer) bit is stored. Every operation is rounded once to a 64-bit significand,
// nearest with ties to even, and gives exactly what the x87 gives with all exceptions masked:
//   - a result too small for the normal range becomes subnormal (exponent field 0, integer bit
//     clear) or zero, rounded once on the subnormal grid; a subnormal that rounds up to 2^-16382
//     becomes the smallest normal number;
//   - a result too large becomes an infinity of its sign;
//   - an invalid operation (0 × ∞, ∞ − ∞, ∞ ÷ ∞, 0 ÷ 0) gives the default NaN: sign set,
//     significand C000000000000000;
//   - a NaN operand gives that NaN made quiet; of two NaNs, the quiet one if only one is quiet,
//     otherwise the one with the larger significand (the positive one of two that differ only in
//     their signs).
// Nothing here keeps state or raises anything: the faults are the caller's to find from operands
// and results (see extended.h). Every operation makes canonical encodings only; as operands, the
// encodings the x87 refuses (a nonzero exponent field without the integer bit: unnormals,
// pseudo-zeros, pseudo-infinities, pseudo-NaNs) give the default NaN, and a pseudo-denormal
// (exponent field 0 with the integer bit) counts as the normal number of the same value.

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>

#include "arith/bits.h"

struct Float80
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0; // the sign in bit 15, the biased exponent in bits 0 to 14

    static constexpr std::uint16_t exponentBias = 16383;
    static constexpr std::uint16_t maxExponent = 0x7FFF; // infinities and NaNs
    static constexpr std::uint64_t integerBit = std::uint64_t { 1 } << 63;
    static constexpr std::uint64_t quietBit = std::uint64_t { 1 } << 62;

    constexpr bool sign() const { return (signExponent >> 15) != 0; }
    constexpr int exponentField() const { return signExponent & maxExponent; }
    constexpr bool isZero() const { return exponentField() == 0 && significand == 0; }
    constexpr bool isFinite() const { return exponentField() != maxExponent; }
    // An infinity and a NaN have the integer bit set; without it the encoding is neither.
    constexpr bool isInfinity() const
    {
        return exponentField() == maxExponent && significand == integerBit;
    }
    constexpr bool isNaN() const
    {
        return exponentField() == maxExponent && significand > integerBit;
    }

    // The same 80 bits (so +0 and −0 differ, and a NaN is the same as itself).
    friend constexpr bool operator==(Float80, Float80) = default;
};

namespace float80 {

constexpr Float80 zero(bool negative)
{
    return { 0, static_cast<std::uint16_t>(negative ? 0x8000 : 0) };
}
constexpr Float80 infinity(bool negative)
{
    return { Float80::integerBit,
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | Float80::maxExponent) };
}
// What an invalid operation gives: the x87's "indefinite" quiet NaN.
constexpr Float80 defaultNaN()
{
    return { Float80::integerBit | Float80::quietBit, 0xFFFF };
}

// x with its sign bit flipped; exact, NaNs included.
constexpr Float80 negate(Float80 x)
{
    return { x.significand, static_cast<std::uint16_t>(x.signExponent ^ 0x8000) };
}

// The exact value of a double (a signalling NaN made quiet).
constexpr Float80 fromDouble(double value)
{
    const auto bits = bitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << 52) - 1);
    const auto signBit = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (field == 0x7FF) {
        if (fraction == 0)
            return infinity(negative);
        return { Float80::integerBit | Float80::quietBit | fraction << 11,
            static_cast<std::uint16_t>(signBit | Float80::maxExponent) };
    }
    if (field == 0) {
        if (fraction == 0)
            return zero(negative);
        // A subnormal double, fraction × 2^-1074, is a normal extended number.
        const int shift = std::countl_zero(fraction);
        return { fraction << shift,
            static_cast<std::uint16_t>(signBit | (Float80::exponentBias + 63 - 1074 - shift)) };
    }
    return { Float80::integerBit | fraction << 11,
        static_cast<std::uint16_t>(signBit | (field - 1023 + Float80::exponentBias)) };
}

// The exact value of a 64-bit integer; 0 gives +0.
constexpr Float80 fromInt64(std::int64_t value)
{
    if (value == 0)
        return zero(false);
    const bool negative = value < 0;
    const std::uint64_t magnitude
        = negative ? std::uint64_t { 0 } - static_cast<std::uint64_t>(value) : std::uint64_t(value);
    const int shift = std::countl_zero(magnitude);
    return { magnitude << shift,
        static_cast<std::uint16_t>(
            (negative ? 0x8000 : 0) | (Float80::exponentBias + 63 - shift)) };
}

// x + y, x − y, x × y, x ÷ y, each rounded once. A finite nonzero x divided by a zero gives an
// infinity of the sign x ÷ y would have.
Float80 add(Float80 x, Float80 y);
Float80 subtract(Float80 x, Float80 y);
Float80 multiply(Float80 x, Float80 y);
Float80 divide(Float80 x, Float80 y);

// The order of the values: zeros of both signs are equivalent, a NaN is unordered with anything.
std::partial_ordering compare(Float80 x, Float80 y);

// The nearest double, ties to even, rounded once on the double's subnormal grid where the value
// is that small; beyond the double range an infinity. A NaN keeps its sign and the leading 52 bits
// of its fraction.
double toDouble(Float80 x);

// The nearest 64-bit integer, ties to even, as the x87's integer store gives it; nothing for an
// infinity, a NaN or a value that rounds outside −2^63 … 2^63 − 1 (the x87 stores −2^63 then and
// reports an invalid operation).
std::optional<std::int64_t> toInt64(Float80 x);

} // namespace float80
