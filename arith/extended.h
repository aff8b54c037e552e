// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The 80-bit extended format with checked arithmetic, the same on every CPU: each operation is
// one operation of the software format (float80.h), rounded once to a 64-bit significand, nearest
// with ties to even. There is no mode state. A fault is found from the operation's operands and
// result:
//   an infinity from finite operands          overflow          EOverflow
//   a NaN from operands that are not NaN      invalid operation EInvalidOp
//   a nonzero finite number divided by zero   division by zero  EZeroDivide
// Underflow and inexact results are no fault: a result too small becomes subnormal or zero.

#include <compare>
#include <cstdint>

#include "arith/faults.h"
#include "arith/float80.h"

[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseOverflow();

class Extended
{
public:
    constexpr Extended() = default;
    // Exact: every double and every int is an extended number.
    constexpr Extended(double value)
        : v_(float80::fromDouble(value))
    { }
    constexpr Extended(int value)
        : v_(float80::fromInt64(value))
    { }
    // No silent detour through double for wide integers, nor a long double of any format.
    Extended(long) = delete;
    Extended(long long) = delete;
    Extended(unsigned long) = delete;
    Extended(unsigned long long) = delete;
    Extended(long double) = delete;

    // The exact value of a 64-bit integer.
    static constexpr Extended fromInteger(std::int64_t value)
    {
        return Extended(float80::fromInt64(value));
    }
    // The number with these bits: the sign and biased exponent, and the 64-bit significand.
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        return Extended(Float80 { significand, signExponent });
    }
    constexpr Float80 bits() const { return v_; }

    friend Extended operator+(Extended x, Extended y)
    {
        return checked(float80::add(x.v_, y.v_), x, y);
    }
    friend Extended operator-(Extended x, Extended y)
    {
        return checked(float80::subtract(x.v_, y.v_), x, y);
    }
    friend Extended operator*(Extended x, Extended y)
    {
        return checked(float80::multiply(x.v_, y.v_), x, y);
    }
    friend Extended operator/(Extended x, Extended y)
    {
        const Float80 r = float80::divide(x.v_, y.v_);
        if (r.isFinite()) [[likely]]
            return Extended(r);
        if (y.v_.isZero() && x.v_.isFinite() && !x.v_.isZero())
            raiseZeroDivide();
        return checked(r, x, y);
    }
    constexpr Extended operator-() const { return Extended(float80::negate(v_)); }

    // Exact comparisons of the values; a zero of either sign equals zero, a NaN nothing.
    friend bool operator==(Extended x, Extended y) { return float80::compare(x.v_, y.v_) == 0; }
    friend std::partial_ordering operator<=>(Extended x, Extended y)
    {
        return float80::compare(x.v_, y.v_);
    }

private:
    explicit constexpr Extended(Float80 v)
        : v_(v)
    { }
    static Extended checked(Float80 r, Extended x, Extended y)
    {
        if (!r.isFinite()) [[unlikely]]
            checkNonFinite(r, x.v_, y.v_);
        return Extended(r);
    }
    static void checkNonFinite(Float80 r, Float80 x, Float80 y);

    Float80 v_;
};
