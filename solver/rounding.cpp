#include "rounding.h"

double storeDouble(Extended value)
{
    const long double x = value.value();
    const double stored = static_cast<double>(x);
    if (std::isinf(stored) && std::isfinite(x)) [[unlikely]]
        raiseOverflow();
    return stored;
}

std::int64_t roundToInt64(Extended value)
{
    // In range exactly when the value rounds to −2^63 … 2^63 − 1: 2^63 − 0.5 is a tie that goes
    // to the even 2^63, and below −2^63 the next extended value is −2^63 − 1. A NaN fails too.
    const long double x = value.value();
    if (!(x >= -0x1p63L && x < 0x1p63L - 0.5L)) [[unlikely]]
        raiseInvalidOp();
    // One fistp rounds with the rounding mode of the arithmetic settings: nearest, ties to even.
    // (A C++ conversion would truncate, switching the control word twice.)
    std::int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
    return rounded;
}

Extended roundToDecimals(Extended value, int factor)
{
    const Extended k = static_cast<long double>(factor);
    const std::int64_t scaled = roundToInt64(value * k);
    return Extended(static_cast<long double>(scaled)) / k;
}

std::int32_t roundToPixel(Extended value)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundToInt64(value)));
    return static_cast<std::int32_t>(bits);
}
