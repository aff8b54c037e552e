// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The errors that end a click: the three arithmetic faults here, and the errors of a field's text
// (numbers/input_error.h: EInputError, EFieldOverflow, EFieldTooSmall). All share one base, so the
// fault display takes any of them alike; what() is the German message in UTF-8.

#include <exception>
#include <string>
#include <utility>

class ClickError : public std::exception
{
public:
    explicit ClickError(std::string message)
        : message_(std::move(message))
    { }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Invalid operation: 0 × ∞, ∞ − ∞, ∞ ÷ ∞, 0 ÷ 0, rounding an infinity, a NaN or a value outside
// the signed 64-bit range.
class EInvalidOp : public ClickError
{
public:
    EInvalidOp()
        : ClickError("Ungültige Gleitkommaoperation")
    { }
};

// A nonzero number divided by zero.
class EZeroDivide : public ClickError
{
public:
    EZeroDivide()
        : ClickError("Gleitkommadivision durch Null")
    { }
};

// A result beyond the extended range, or a finite value beyond the double range stored as a
// double.
class EOverflow : public ClickError
{
public:
    EOverflow()
        : ClickError("Gleitkommaüberlauf")
    { }

protected:
    // An overflow whose message says more than the fault's own text.
    explicit EOverflow(std::string message)
        : ClickError(std::move(message))
    { }
};
