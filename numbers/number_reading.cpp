// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/number_reading.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "numbers/rounding.h"

namespace {

// Each entry is the extended number nearest its power of ten (exact up to 10^27), as the sign
// and biased exponent and the 64-bit significand.
constexpr std::array<Extended, 32> units = {
    Extended::fromBits(0x3FFF, 0x8000000000000000),
    Extended::fromBits(0x4002, 0xA000000000000000),
    Extended::fromBits(0x4005, 0xC800000000000000),
    Extended::fromBits(0x4008, 0xFA00000000000000),
    Extended::fromBits(0x400C, 0x9C40000000000000),
    Extended::fromBits(0x400F, 0xC350000000000000),
    Extended::fromBits(0x4012, 0xF424000000000000),
    Extended::fromBits(0x4016, 0x9896800000000000),
    Extended::fromBits(0x4019, 0xBEBC200000000000),
    Extended::fromBits(0x401C, 0xEE6B280000000000),
    Extended::fromBits(0x4020, 0x9502F90000000000),
    Extended::fromBits(0x4023, 0xBA43B74000000000),
    Extended::fromBits(0x4026, 0xE8D4A51000000000),
    Extended::fromBits(0x402A, 0x9184E72A00000000),
    Extended::fromBits(0x402D, 0xB5E620F480000000),
    Extended::fromBits(0x4030, 0xE35FA931A0000000),
    Extended::fromBits(0x4034, 0x8E1BC9BF04000000),
    Extended::fromBits(0x4037, 0xB1A2BC2EC5000000),
    Extended::fromBits(0x403A, 0xDE0B6B3A76400000),
    Extended::fromBits(0x403E, 0x8AC7230489E80000),
    Extended::fromBits(0x4041, 0xAD78EBC5AC620000),
    Extended::fromBits(0x4044, 0xD8D726B7177A8000),
    Extended::fromBits(0x4048, 0x878678326EAC9000),
    Extended::fromBits(0x404B, 0xA968163F0A57B400),
    Extended::fromBits(0x404E, 0xD3C21BCECCEDA100),
    Extended::fromBits(0x4052, 0x84595161401484A0),
    Extended::fromBits(0x4055, 0xA56FA5B99019A5C8),
    Extended::fromBits(0x4058, 0xCECB8F27F4200F3A),
    Extended::fromBits(0x405C, 0x813F3978F8940984),
    Extended::fromBits(0x405F, 0xA18F07D736B90BE5),
    Extended::fromBits(0x4062, 0xC9F2C9CD04674EDF),
    Extended::fromBits(0x4065, 0xFC6F7C4045812296),
};
constexpr std::array<Extended, 15> thirtyTwos = {
    Extended::fromBits(0x4069, 0x9DC5ADA82B70B59E),
    Extended::fromBits(0x40D3, 0xC2781F49FFCFA6D5),
    Extended::fromBits(0x413D, 0xEFB3AB16C59B14A3),
    Extended::fromBits(0x41A8, 0x93BA47C980E98CE0),
    Extended::fromBits(0x4212, 0xB616A12B7FE617AA),
    Extended::fromBits(0x427C, 0xE070F78D3927556B),
    Extended::fromBits(0x42E7, 0x8A5296FFE33CC930),
    Extended::fromBits(0x4351, 0xAA7EEBFB9DF9DE8E),
    Extended::fromBits(0x43BB, 0xD226FC195C6A2F8C),
    Extended::fromBits(0x4426, 0x81842F29F2CCE376),
    Extended::fromBits(0x4490, 0x9FA42700DB900AD2),
    Extended::fromBits(0x44FA, 0xC4C5E310AEF8AA17),
    Extended::fromBits(0x4564, 0xF28A9C07E9B09C59),
    Extended::fromBits(0x45CF, 0x957A4AE1EBF7F3D4),
    Extended::fromBits(0x4639, 0xB83ED8DC0795A262),
};
constexpr std::array<Extended, 9> fiveHundredTwelves = {
    Extended::fromBits(0x46A3, 0xE319A0AEA60E91C7),
    Extended::fromBits(0x4D48, 0xC976758681750C17),
    Extended::fromBits(0x53ED, 0xB2B8353B3993A7E4),
    Extended::fromBits(0x5A92, 0x9E8B3B5DC53D5DE5),
    Extended::fromBits(0x6137, 0x8CA554C020A1F0A6),
    Extended::fromBits(0x67DB, 0xF9895D25D88B5A8B),
    Extended::fromBits(0x6E80, 0xDD5DC8A2BF27F3F8),
    Extended::fromBits(0x7525, 0xC46052028A20979B),
    Extended::fromBits(0x7BCA, 0xAE3511626ED559F0),
};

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
        return 0.0;
    }
    if (n <= -scaleLimit)
        return 0.0;

    const bool up = n > 0;
    const std::int64_t magnitude = up ? n : -n;
    auto apply = [&](Extended power) { value = up ? value * power : value / power; };
    apply(units[magnitude % 32]);
    if (const auto i = (magnitude / 32) % 16; i != 0)
        apply(thirtyTwos[i - 1]);
    if (const auto i = magnitude / 512; i != 0)
        apply(fiveHundredTwelves[i - 1]);
    return value;
}

bool isExponentMark(char ch)
{
    return ch == 'e' || ch == 'E';
}

// Leading blanks and an optional sign, from text[i] on; true for "-". Inlined into readNumber, as
// the other steps of its reading.
[[gnu::always_inline]] inline bool readSign(std::string_view text, std::size_t &i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    return negative;
}

// The digits before the exponent, accumulated as one whole number.
struct Mantissa
{
    Extended value = 0.0;
    // The same digits as an integer while there are at most 19 of them (beyond, it wraps and is
    // not used).
    std::uint64_t significand = 0;
    std::size_t significantDigits = 0;
    std::int64_t fractionDigits = 0;
    // The digits accumulated before and after the point, leading zeros left out, for the exact
    // value.
    std::string_view whole;
    std::string_view fraction;
    // Whether there was a digit at all, zeros included.
    bool anyDigit = false;
};

// A run of digits from text[i] on into the mantissa; gives the digits it accumulated. While no
// digit but zeros came, a zero digit leaves the value zero, so leading zeros are only counted:
// texts of millions of zeros stay fast. After the first nonzero digit the value grows tenfold a
// digit, so at most about 4933 digits can follow before it overflows. Up to 18 digits the value
// is the integer of them, exact in 63 bits as every step of the accumulation would be; from the
// 19th on it is formed in extended precision. Always inlined into the reading of the mantissa
// (its two calls kept it out of line, and the call cost a one-digit field a quarter of its
// reading); the digits are counted in locals, the first 18 by a loop of their own.
[[gnu::always_inline]] inline std::string_view readDigits(
    std::string_view text, std::size_t &i, Mantissa &m, bool fraction)
{
    const std::size_t start = i, end = text.size();
    std::size_t count = m.significantDigits;
    if (count == 0)
        while (i < end && text[i] == '0')
            ++i;
    const std::size_t accumulated = i;
    std::uint64_t significand = m.significand;
    while (i < end && count < 18 && isDigit(text[i])) {
        significand = significand * 10 + static_cast<std::uint64_t>(text[i++] - '0');
        ++count;
    }
    if (i < end && isDigit(text[i])) [[unlikely]] {
        const Extended ten = 10;
        if (count == 18)
            m.value = Extended::fromInteger(static_cast<std::int64_t>(significand));
        while (i < end && isDigit(text[i])) {
            const int digit = text[i++] - '0';
            m.value = m.value * ten + Extended(digit);
            significand = significand * 10 + static_cast<std::uint64_t>(digit);
            ++count;
        }
    }
    m.significand = significand;
    m.significantDigits = count;
    if (fraction)
        m.fractionDigits += static_cast<std::int64_t>(i - start);
    m.anyDigit = m.anyDigit || i != start;
    return text.substr(accumulated, i - accumulated);
}

// Integer digits, then an optional "." with fraction digits, from text[i] on.
Mantissa readMantissa(std::string_view text, std::size_t &i)
{
    Mantissa m;
    m.whole = readDigits(text, i, m, false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        m.fraction = readDigits(text, i, m, true);
    }
    if (m.significantDigits <= 18)
        m.value = Extended::fromInteger(static_cast<std::int64_t>(m.significand));
    return m;
}

// An optional exponent from text[i] on, saturating at the 32-bit range: 0 without one, nothing
// when its mark and sign are followed by no digit (i is there).
[[gnu::always_inline]] inline std::optional<std::int64_t> readExponent(
    std::string_view text, std::size_t &i)
{
    std::int64_t exponent = 0;
    if (i == text.size() || !isExponentMark(text[i]))
        return exponent;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || !isDigit(text[i]))
        return std::nullopt;
    constexpr std::int64_t saturation = std::int64_t { 1 } << 31;
    while (i < text.size() && isDigit(text[i]))
        exponent = std::min(exponent * 10 + (text[i++] - '0'), saturation);
    return negative ? -exponent : std::min(exponent, saturation - 1);
}

// The number the whole text wrote: the mantissa scaled and signed, and its exact value from the
// same digits, zero wherever the value is (too small where a digit was not zero).
ReadResult number(bool negative, const Mantissa &m, std::int64_t exponent)
{
    const std::int64_t scale = exponent - m.fractionDigits;
    const Extended value = scaled(m.value, scale);
    ReadResult result { negative ? -value : value, 0 };
    if (value.bits().isZero()) {
        result.tooSmall = m.significantDigits != 0;
        return result;
    }
    if (m.significantDigits <= 19)
        assignSmallDecimal(result.exact, negative, m.significand, scale);
    else
        assignDecimal(result.exact, negative, m.whole, m.fraction, scale);
    return result;
}

} // namespace

ReadResult readNumber(std::string_view text)
{
    const std::size_t length = text.size();
    if (length == 0)
        return { 0.0, 1, true };
    std::size_t i = 0;
    const bool negative = readSign(text, i);
    if (i == length)
        return { 0.0, position(length), true };
    const Mantissa mantissa = readMantissa(text, i);
    // A number has a digit before its exponent and its end; where the text goes on otherwise,
    // the byte there is not taken.
    if (!mantissa.anyDigit && (i == length || isExponentMark(text[i]) || onlyBlanksFrom(text, i)))
        return { mantissa.value, position(i), true };
    const std::optional<std::int64_t> exponent = readExponent(text, i);
    if (!exponent)
        return { mantissa.value, position(i), i == length };
    // Blanks after the number, then the end of the text.
    if (i != length && !onlyBlanksFrom(text, i))
        return { mantissa.value, position(i) };
    return number(negative, mantissa, *exponent);
}

std::optional<std::size_t> excessDigits(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = readSign(text, i);
    // The significant digits, the first forty of them, and the decimal exponent of the first.
    std::size_t count = 0;
    std::string leading;
    std::int64_t exponent = 0;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        if (count == 0 && text[i] == '0') {
            exponent -= point;
            continue;
        }
        if (count == 0)
            exponent -= point;
        else if (!point)
            ++exponent;
        if (leading.size() < 40)
            leading += text[i];
        ++count;
    }
    if (count <= readableDigits)
        return std::nullopt;
    const std::optional<std::int64_t> scale = readExponent(text, i);
    // The number written with its first forty digits: one that the reading and the store take.
    const std::string shorter = std::string(negative ? "-" : "") + leading.front() + "."
        + leading.substr(1) + "e" + std::to_string(exponent + scale.value_or(0));
    try {
        storeDouble(readNumber(shorter).value);
    } catch (const EOverflow &) {
        return std::nullopt;
    }
    return count;
}
