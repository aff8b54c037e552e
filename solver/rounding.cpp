/*
 * Converts extended values to doubles and integers through their 80-bit patterns. An out-of-range
 * result becomes EOverflow or EInvalidOp, and the decimal and pixel roundings build on
 * roundToInt64.
 */
#include "rounding.h"

#include <cmath>

double storeDouble(Extended value)
{
    const Float80 x = value.bits();
    const double stored = float80::toDouble(x);
    // Only a finite value that stored as an infinity overflows; an infinity passes through.
    if (std::isinf(stored) && x.isFinite()) [[unlikely]]
        raiseOverflow();
    return stored;
}

std::int64_t roundToInt64(Extended value)
{
    const std::optional<std::int64_t> rounded = float80::toInt64(value.bits());
    if (!rounded) [[unlikely]]
        raiseInvalidOp();
    return *rounded;
}

Extended roundToDecimals(Extended value, int factor)
{
    const Extended k = factor;
    const std::int64_t scaled = roundToInt64(value * k);
    return Extended::fromInteger(scaled) / k;
}

std::int32_t roundToPixel(Extended value)
{
    // The two casts keep the low 32 bits; for example, 2^32 + 5 becomes row 5.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundToInt64(value)));
    return static_cast<std::int32_t>(bits);
}
