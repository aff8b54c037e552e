// SPDX-License-Identifier: GPL-3.0-or-later

#include "arith/extended.h"

void raiseInvalidOp()
{
    throw EInvalidOp();
}

void raiseZeroDivide()
{
    throw EZeroDivide();
}

void raiseOverflow()
{
    throw EOverflow();
}

// Called only for a non-finite result; a NaN or infinity already among the operands passes through
// without a fault.
void Extended::checkNonFinite(Float80 r, Float80 x, Float80 y)
{
    if (r.isNaN() && !x.isNaN() && !y.isNaN())
        raiseInvalidOp();
    // A finite product that rounds past the range raises overflow, while ∞ + 1 gives ∞ unchanged.
    if (r.isInfinity() && x.isFinite() && y.isFinite())
        raiseOverflow();
}
