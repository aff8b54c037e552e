// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/rounding.h"

#include <cmath>

double storeDouble(Extended value)
{
    const Float80 x = value.bits();
    const double stored = float80::toDouble(x);
    if (std::isinf(stored) && x.isFinite()) [[unlikely]]
        raiseOverflow();
    return stored;
}

double roundToDouble(Extended value)
{
    return float80::toDouble(value.bits());
}

bool isNormalDouble(double value)
{
    return std::isnormal(value);
}

std::int64_t roundToInt64(Extended value)
{
    const std::optional<std::int64_t> rounded = float80::toInt64(value.bits());
    if (!rounded) [[unlikely]]
        raiseInvalidOp();
    return *rounded;
}

bool roundsIntoInt64(Extended value)
{
    return float80::toInt64(value.bits()).has_value();
}

std::optional<std::int32_t> roundToInt32(Extended value)
{
    // −2^31 − 0.5 is a tie that goes to the even −2^31; 2^31 − 0.5 one that goes to 2^31.
    const std::optional<std::int64_t> rounded = float80::toInt64(value.bits());
    // toInt64 already refuses a NaN, an infinity and anything past 64 bits; this narrows further,
    // so 3e9 rounds into an int64 but is refused here.
    if (!rounded || *rounded < INT32_MIN || *rounded > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*rounded);
}

Extended roundToDecimals(Extended value, Decimals decimals)
{
    const Extended k = factorOf(decimals);
    const Extended product = value * k;
    const std::optional<std::int64_t> scaled = float80::toInt64(product.bits());
    if (!scaled) [[unlikely]]
        return value;
    // Example with three decimals: 0.0625 × 1000 = 62.5, a tie that goes to the even 62, giving
    // 0.062.
    return Extended::fromInteger(*scaled) / k;
}

std::int32_t roundToPixel(Extended value)
{
    // The conversion through the unsigned types keeps the low 32 bits. For example, 2^32 + 5 gives
    // 5.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundToInt64(value)));
    return static_cast<std::int32_t>(bits);
}
