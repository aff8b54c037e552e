#include "rounding.h"

double storeDouble(Extended value)
{
    const long double x = value.value();
    const double stored = static_cast<double>(x);
    if (std::isinf(stored) && std::isfinite(x)) [[unlikely]]
        raiseOverflow();
    return stored;
}

double roundToDouble(Extended value)
{
    return static_cast<double>(value.value());
}

bool isNormalDouble(double value)
{
    return std::isnormal(value);
}

std::int64_t roundToInt64(Extended value)
{
    if (!roundsIntoInt64(value)) [[unlikely]]
        raiseInvalidOp();
    const long double x = value.value();
    // One fistp rounds with the rounding mode of the arithmetic settings: nearest, ties to even.
    // (A C++ conversion would truncate, switching the control word twice.)
    std::int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
    return rounded;
}

bool roundsIntoInt64(Extended value)
{
    // 2^63 − 0.5 is a tie that goes to the even 2^63, and below −2^63 the next extended value is
    // −2^63 − 1. A NaN fails both comparisons.
    const long double x = value.value();
    return x >= -0x1p63L && x < 0x1p63L - 0.5L;
}

std::optional<std::int32_t> roundToInt32(Extended value)
{
    // −2^31 − 0.5 is a tie that goes to the even −2^31; 2^31 − 0.5 one that goes to 2^31.
    const long double x = value.value();
    if (!(x >= -0x1p31L - 0.5L && x < 0x1p31L - 0.5L))
        return std::nullopt;
    std::int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
    return static_cast<std::int32_t>(rounded);
}

Extended roundToDecimals(Extended value, int factor)
{
    const Extended k = static_cast<long double>(factor);
    const Extended product = value * k;
    if (!roundsIntoInt64(product)) [[unlikely]]
        return value;
    return Extended(static_cast<long double>(roundToInt64(product))) / k;
}

std::int32_t roundToPixel(Extended value)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundToInt64(value)));
    return static_cast<std::int32_t>(bits);
}
