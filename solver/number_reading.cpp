#include "number_reading.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Each entry is the extended value nearest its power of ten (the compiler rounds the literals
// correctly; exact up to 10^27).
constexpr std::array<long double, 32> units = { 1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L,
    1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L };
constexpr std::array<long double, 15> thirtyTwos = { 1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L,
    1e224L, 1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L };
constexpr std::array<long double, 9> fiveHundredTwelves
    = { 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L };

constexpr std::int64_t scaleLimit = 5120;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// True when text holds nothing but blanks (byte 32) from index i on; true at the end.
bool onlyBlanksFrom(std::string_view text, std::size_t i)
{
    return text.find_first_not_of(' ', i) == std::string_view::npos;
}

std::int32_t position(std::size_t zeroBasedIndex)
{
    // A text longer than 2^31 − 2 bytes reports the largest position there is.
    constexpr auto maxPosition = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::min(zeroBasedIndex + 1, maxPosition));
}

Extended scaled(Extended value, std::int64_t n)
{
    if (n == 0)
        return value;
    if (n >= scaleLimit) {
        if (value != 0)
            raiseOverflow();
        return 0.0L;
    }
    if (n <= -scaleLimit)
        return 0.0L;

    const bool up = n > 0;
    const std::int64_t magnitude = up ? n : -n;
    auto apply = [&](long double power) { value = up ? value * power : value / power; };
    apply(units[magnitude % 32]);
    if (const auto i = (magnitude / 32) % 16; i != 0)
        apply(thirtyTwos[i - 1]);
    if (const auto i = magnitude / 512; i != 0)
        apply(fiveHundredTwelves[i - 1]);
    return value;
}

} // namespace

ReadResult readNumber(std::string_view text)
{
    const std::size_t length = text.size();
    if (length == 0)
        return { 0.0L, 1, true };

    // Blanks and sign.
    std::size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == length)
        return { 0.0L, position(length), true };

    // Integer and fraction digits, accumulated as one whole number.
    Extended value = 0.0L;
    const Extended ten = 10.0L;
    std::int64_t fractionDigits = 0;
    const std::size_t mantissaStart = i;
    // While the value is zero a zero digit leaves it zero, so leading zeros are only counted:
    // texts of millions of zeros stay fast. After the first nonzero digit the value grows
    // tenfold a digit, so at most about 4933 digits can follow before it overflows.
    auto digits = [&](bool fraction) {
        const std::size_t start = i;
        if (value == 0)
            while (i < length && text[i] == '0')
                ++i;
        while (i < length && isDigit(text[i]))
            value = value * ten + static_cast<long double>(text[i++] - '0');
        if (fraction)
            fractionDigits += static_cast<std::int64_t>(i - start);
    };
    digits(false);
    bool anyDigit = i != mantissaStart;
    if (i < length && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        digits(true);
        anyDigit = anyDigit || i != fractionStart;
    }

    // A number has a digit before its exponent and its end; where the text goes on otherwise,
    // the byte there is not taken.
    if (!anyDigit && (i == length || text[i] == 'e' || text[i] == 'E' || onlyBlanksFrom(text, i)))
        return { value, position(i), true };

    // Exponent, saturating at the 32-bit range.
    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == length || !isDigit(text[i]))
            return { value, position(i), i == length };
        constexpr std::int64_t saturation = std::int64_t { 1 } << 31;
        while (i < length && isDigit(text[i]))
            exponent = std::min(exponent * 10 + (text[i++] - '0'), saturation);
        exponent = negativeExponent ? -exponent : std::min(exponent, saturation - 1);
    }

    // Blanks after the number, then the end of the text.
    if (i != length && !onlyBlanksFrom(text, i))
        return { value, position(i) };

    // Scale and sign.
    value = scaled(value, exponent - fractionDigits);
    return { negative ? -value : value, 0 };
}
