/*
 * Loads and reads the x87 control word, and raises the three arithmetic faults. Each raise first
 * reloads the settings, so the thread keeps masked exceptions and round-to-nearest after the
 * throw.
 */
#include "extended.h"

void setArithmeticSettings()
{
    const std::uint16_t word = arithmeticControlWord;
    asm volatile("fldcw %0" : : "m"(word));
}

std::uint16_t currentControlWord()
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void raiseInvalidOp()
{
    setArithmeticSettings();
    throw EInvalidOp();
}

void raiseZeroDivide()
{
    setArithmeticSettings();
    throw EZeroDivide();
}

void raiseOverflow()
{
    setArithmeticSettings();
    throw EOverflow();
}

void Extended::checkNonFinite(long double r, long double x, long double y)
{
    // An operand that is already NaN passes its NaN on, so only a new NaN counts as invalid.
    // Likewise an infinity counts as overflow only when both operands were finite.
    if (std::isnan(r) && !std::isnan(x) && !std::isnan(y))
        raiseInvalidOp();
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
        raiseOverflow();
}
