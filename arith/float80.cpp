// SPDX-License-Identifier: GPL-3.0-or-later

#include "arith/float80.h"

#include <utility>

namespace float80 {

namespace {

constexpr std::uint64_t half = std::uint64_t { 1 } << 63;

// A finite nonzero operand taken apart: value = significand × 2^(exponent − 16383 − 63), with the
// integer bit of significand set. A subnormal gets an exponent below 1.
struct Unpacked
{
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

Unpacked unpack(Float80 x)
{
    const int shift = std::countl_zero(x.significand);
    const int field = x.exponentField();
    // A subnormal's scale is that of exponent 1 (field 0 holds the same scale as field 1). A
    // significand of zero under a nonzero exponent is no canonical encoding; it stays zero
    // rather than being shifted by 64.
    const std::uint64_t significand = shift < 64 ? x.significand << shift : 0;
    return { x.sign(), (field == 0 ? 1 : field) - shift, significand };
}

int countLeadingZeros(UInt128 m)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// m shifted right by n ≥ 0 bits; if any bit shifted out was set, the lowest bit of the result is
// set (the sticky bit), so that rounding still sees an inexact value.
UInt128 shiftRightJam(UInt128 m, int n)
{
    if (n == 0)
        return m;
    if (n >= 128)
        return m != 0 ? 1 : 0;
    return (m >> n) | ((m << (128 - n)) != 0 ? 1 : 0);
}

// Every arithmetic operation ends here. Takes the exact result, or one whose lowest bit is
// sticky, as m × 2^(exponent − 16383 − 127) with its sign; gives it rounded once to the format,
// nearest with ties to even: on the subnormal grid below the normal range, an infinity beyond it.
// A zero m gives a zero of the sign.
Float80 roundPack(bool negative, std::int32_t exponent, UInt128 m)
{
    if (m == 0)
        return zero(negative);
    // Normalise: the leading one to bit 127 (exact, nothing is shifted out).
    const int shift = countLeadingZeros(m);
    m <<= shift;
    exponent -= shift;
    // Below the normal range: onto the subnormal grid, whose scale is that of exponent 1.
    if (exponent < 1) {
        m = shiftRightJam(m, 1 - exponent);
        exponent = 0;
    }
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (roundsUpToEven(rest, half, significand)) {
        ++significand;
        if (significand == 0) {
            // Carry out of the significand: 2^64 is 2^63 at the next exponent.
            significand = Float80::integerBit;
            ++exponent;
        } else if (exponent == 0 && significand == Float80::integerBit) {
            // A subnormal rounded up to the smallest normal number.
            exponent = 1;
        }
    }
    if (exponent >= Float80::maxExponent)
        return infinity(negative);
    return { significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent) };
}

// An encoding the x87 refuses as an operand (an invalid operation): a nonzero exponent field
// without the integer bit (unnormals, pseudo-zeros, pseudo-infinities and pseudo-NaNs). No
// operation makes one.
bool unsupported(Float80 x)
{
    return (x.significand & Float80::integerBit) == 0 && x.exponentField() != 0;
}

// Whether x or y is an unsupported encoding (a nonzero exponent field without the integer bit:
// unnormals, pseudo-zeros, pseudo-infinities, pseudo-NaNs), which makes the operation give the
// default NaN; zeros, subnormals and pseudo-denormals are supported. The common case, both
// integer bits set, is settled by one test.
bool unsupportedEither(Float80 x, Float80 y)
{
    return ((x.significand & y.significand) >> 63) == 0 && (unsupported(x) || unsupported(y));
}

// x in its canonical encoding: a pseudo-denormal as the normal number of the same value.
Float80 canonical(Float80 x)
{
    if (x.exponentField() == 0 && (x.significand & Float80::integerBit) != 0)
        x.signExponent |= 1;
    return x;
}

Float80 quiet(Float80 x)
{
    return { x.significand | Float80::quietBit, x.signExponent };
}

// The result of an operation with a NaN operand.
Float80 propagateNaN(Float80 x, Float80 y)
{
    if (!y.isNaN())
        return quiet(x);
    if (!x.isNaN())
        return quiet(y);
    const bool xQuiet = (x.significand & Float80::quietBit) != 0;
    const bool yQuiet = (y.significand & Float80::quietBit) != 0;
    if (xQuiet != yQuiet)
        return xQuiet ? x : y;
    if (x.significand != y.significand)
        return quiet(y.significand > x.significand ? y : x);
    // Equal significands: the positive one.
    return quiet(y.signExponent < x.signExponent ? y : x);
}

// x + y for finite nonzero operands.
Float80 addFinite(Float80 x, Float80 y)
{
    Unpacked a = unpack(x), b = unpack(y);
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand))
        std::swap(a, b);
    // One spare bit at the top takes the carry of a sum; b's bits below the 128 are sticky.
    const UInt128 ma = UInt128 { a.significand } << 63;
    const UInt128 mb = shiftRightJam(UInt128 { b.significand } << 63, a.exponent - b.exponent);
    if (a.negative == b.negative)
        return roundPack(a.negative, a.exponent + 1, ma + mb);
    // |a| ≥ |b|, so the difference has a's sign; an exact zero is +0.
    const UInt128 difference = ma - mb;
    return roundPack(difference != 0 && a.negative, a.exponent + 1, difference);
}

} // namespace

Float80 add(Float80 x, Float80 y)
{
    if (unsupportedEither(x, y))
        return defaultNaN();
    if (x.isNaN() || y.isNaN())
        return propagateNaN(x, y);
    if (x.isInfinity()) {
        if (y.isInfinity() && x.sign() != y.sign())
            return defaultNaN();
        return x;
    }
    if (y.isInfinity())
        return y;
    if (x.isZero()) {
        if (y.isZero())
            return zero(x.sign() && y.sign());
        return canonical(y);
    }
    if (y.isZero())
        return canonical(x);
    return addFinite(x, y);
}

Float80 subtract(Float80 x, Float80 y)
{
    // A NaN operand is passed on as it is, not negated.
    if (unsupportedEither(x, y))
        return defaultNaN();
    if (x.isNaN() || y.isNaN())
        return propagateNaN(x, y);
    return add(x, negate(y));
}

Float80 multiply(Float80 x, Float80 y)
{
    if (unsupportedEither(x, y))
        return defaultNaN();
    if (x.isNaN() || y.isNaN())
        return propagateNaN(x, y);
    const bool negative = x.sign() != y.sign();
    if (x.isInfinity() || y.isInfinity()) {
        if (x.isZero() || y.isZero())
            return defaultNaN();
        return infinity(negative);
    }
    if (x.isZero() || y.isZero())
        return zero(negative);
    const Unpacked a = unpack(x), b = unpack(y);
    // The product of the significands is exact in 128 bits.
    return roundPack(negative, a.exponent + b.exponent - Float80::exponentBias + 1,
        UInt128 { a.significand } * b.significand);
}

Float80 divide(Float80 x, Float80 y)
{
    if (unsupportedEither(x, y))
        return defaultNaN();
    if (x.isNaN() || y.isNaN())
        return propagateNaN(x, y);
    const bool negative = x.sign() != y.sign();
    if (x.isInfinity())
        return y.isInfinity() ? defaultNaN() : infinity(negative);
    if (y.isInfinity())
        return zero(negative);
    if (y.isZero())
        return x.isZero() ? defaultNaN() : infinity(negative);
    if (x.isZero())
        return zero(negative);
    const Unpacked a = unpack(x), b = unpack(y);
    // A 64-bit quotient with its integer bit set: a.significand is scaled by 2^63 when it is at
    // least b.significand, by 2^64 otherwise.
    const bool scaleDown = a.significand >= b.significand;
    const UInt128 numerator = UInt128 { a.significand } << (scaleDown ? 63 : 64);
    const auto quotient = static_cast<std::uint64_t>(numerator / b.significand);
    const auto remainder
        = static_cast<std::uint64_t>(numerator - UInt128 { quotient } * b.significand);
    // The remainder as 64 more bits: their top bit says whether it is at least half the divisor,
    // their lowest bit whether it is neither zero nor exactly half. Rounding, on any grid, needs
    // no more.
    const std::uint64_t complement = b.significand - remainder;
    const std::uint64_t rest = (remainder >= complement ? half : 0)
        | (remainder != 0 && remainder != complement ? 1 : 0);
    return roundPack(negative,
        a.exponent - b.exponent + Float80::exponentBias - (scaleDown ? 0 : 1),
        UInt128 { quotient } << 64 | rest);
}

std::partial_ordering compare(Float80 x, Float80 y)
{
    if (x.isNaN() || y.isNaN() || unsupportedEither(x, y))
        return std::partial_ordering::unordered;
    if (x.isZero() && y.isZero())
        return std::partial_ordering::equivalent;
    if (x.sign() != y.sign())
        return x.sign() ? std::partial_ordering::less : std::partial_ordering::greater;
    // A key that grows with the magnitude: the significand plus 2^63 for each binade above the
    // first (a subnormal's field 0 and a normal's field 1 share a scale, so the smallest normal
    // and a pseudo-denormal of the same value get the same key).
    auto key = [](Float80 v) {
        const int binade = v.exponentField() == 0 ? 0 : v.exponentField() - 1;
        return (UInt128 { static_cast<std::uint64_t>(binade) } << 63) + v.significand;
    };
    const UInt128 mx = key(x), my = key(y);
    if (mx == my)
        return std::partial_ordering::equivalent;
    return (mx < my) != x.sign() ? std::partial_ordering::less : std::partial_ordering::greater;
}

double toDouble(Float80 x)
{
    if (unsupported(x))
        return toDouble(defaultNaN());
    const std::uint64_t signBit = x.sign() ? half : 0;
    constexpr std::uint64_t exponentMask = std::uint64_t { 0x7FF } << 52;
    if (!x.isFinite()) {
        const std::uint64_t fraction
            = x.isNaN() ? ((x.significand << 1) >> 12) | (std::uint64_t { 1 } << 51) : 0;
        return bitCast<double>(signBit | exponentMask | fraction);
    }
    if (x.isZero())
        return bitCast<double>(signBit);
    const Unpacked a = unpack(x);
    const int exponent = a.exponent - Float80::exponentBias; // of the integer bit
    if (exponent > 1023)
        return bitCast<double>(signBit | exponentMask);
    // The bits that stay, and the rest as a 64-bit fraction of the last one kept. A carry out of
    // the kept bits runs into the exponent field: up to the next binade, from the largest
    // subnormal to the smallest normal, from the largest double to the infinity.
    std::uint64_t bits;
    std::uint64_t rest;
    if (exponent >= -1022) {
        bits = (std::uint64_t(exponent + 1022) << 52) + (a.significand >> 11);
        rest = a.significand << 53;
    } else {
        const int shift = 11 + (-1022 - exponent);
        if (shift > 64)
            return bitCast<double>(signBit); // below half the smallest subnormal
        const UInt128 m = (UInt128 { a.significand } << 64) >> shift;
        bits = static_cast<std::uint64_t>(m >> 64);
        rest = static_cast<std::uint64_t>(m);
    }
    if (roundsUpToEven(rest, half, bits))
        ++bits;
    return bitCast<double>(signBit | bits);
}

std::optional<std::int64_t> toInt64(Float80 x)
{
    if (!x.isFinite() || unsupported(x))
        return std::nullopt;
    if (x.isZero())
        return 0;
    const Unpacked a = unpack(x);
    const int exponent = a.exponent - Float80::exponentBias; // of the integer bit
    if (exponent >= 64)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    if (exponent >= 63) {
        magnitude = a.significand;
    } else if (exponent >= -1) {
        // |x| ≥ 1/2: the integer part and the fraction as 64 bits.
        const UInt128 m = (UInt128 { a.significand } << 64) >> (63 - exponent);
        magnitude = static_cast<std::uint64_t>(m >> 64);
        const auto rest = static_cast<std::uint64_t>(m);
        if (roundsUpToEven(rest, half, magnitude))
            ++magnitude;
    } // else |x| < 1/2 rounds to 0
    const std::uint64_t limit = x.sign() ? half : half - 1;
    if (magnitude > limit)
        return std::nullopt;
    return x.sign() ? static_cast<std::int64_t>(std::uint64_t { 0 } - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

} // namespace float80
