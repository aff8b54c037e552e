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
    // Nearest with ties to even, the rounding mode of the arithmetic settings: one frndint.
    // (nearbyintl does the same but saves and restores the whole floating-point environment.)
    long double r = value.value();
    asm("frndint" : "+t"(r));
    constexpr long double limit = 0x1p63L;
    if (!(r >= -limit && r < limit)) [[unlikely]]
        raiseInvalidOp();
    return static_cast<std::int64_t>(r);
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
