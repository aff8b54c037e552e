#pragma once

// The 80-bit x87 extended format with checked arithmetic. Every operation is one x87 operation,
// rounded once to a 64-bit significand, nearest with ties to even. A fault is found from the
// operation's operands and result, never from the floating-point status flags:
//   an infinity from finite operands          overflow          EOverflow
//   a NaN from operands that are not NaN      invalid operation EInvalidOp
//   a nonzero finite number divided by zero   division by zero  EZeroDivide
// Underflow and inexact results are no fault: a result too small becomes subnormal or zero.

#include <cmath>
#include <cstdint>
#include <limits>

#include "faults.h"

static_assert(std::numeric_limits<long double>::digits == 64,
    "long double must be the x87 extended format with a 64-bit significand");

// The x87 control word of the arithmetic settings: 64-bit precision, round to nearest, every
// exception masked (faults are detected by checking results instead).
constexpr std::uint16_t arithmeticControlWord = 0x037F;

// Establishes the arithmetic settings on the calling thread. Called at start-up, before the
// window is made, and again whenever a fault is raised.
void setArithmeticSettings();

// The x87 control word now in force, for tests.
std::uint16_t currentControlWord();

// Raise a fault: re-establish the arithmetic settings, then throw.
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseOverflow();

class Extended
{
public:
    constexpr Extended() = default;
    constexpr Extended(long double value)
        : v_(value)
    { }
    constexpr long double value() const { return v_; }

    friend Extended operator+(Extended x, Extended y) { return checked(x.v_ + y.v_, x, y); }
    friend Extended operator-(Extended x, Extended y) { return checked(x.v_ - y.v_, x, y); }
    friend Extended operator*(Extended x, Extended y) { return checked(x.v_ * y.v_, x, y); }
    friend Extended operator/(Extended x, Extended y)
    {
        const long double r = x.v_ / y.v_;
        if (std::isfinite(r)) [[likely]]
            return r;
        if (y.v_ == 0 && std::isfinite(x.v_) && x.v_ != 0)
            raiseZeroDivide();
        return checked(r, x, y);
    }
    Extended operator-() const { return -v_; }

    // Exact comparisons of the extended values; a zero of either sign equals zero.
    friend bool operator==(Extended x, Extended y) { return x.v_ == y.v_; }
    friend auto operator<=>(Extended x, Extended y) { return x.v_ <=> y.v_; }

private:
    static Extended checked(long double r, Extended x, Extended y)
    {
        if (!std::isfinite(r)) [[unlikely]]
            checkNonFinite(r, x.v_, y.v_);
        return r;
    }
    static void checkNonFinite(long double r, long double x, long double y);

    long double v_ = 0;
};
