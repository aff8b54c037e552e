// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/formatting.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "numbers/double_text.h"
#include "numbers/rounding.h"

std::string generalForm(bool negative, std::string_view digits, int exponent, char separator)
{
    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += '0';
        text += separator;
        text.append(std::size_t(-exponent - 1), '0');
        text += digits;
    } else {
        const auto integerDigits = std::size_t(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += separator;
            text += digits.substr(integerDigits);
        }
    }
    return text;
}

namespace {

// The finished %.15g text of a number given in the scientific form "-d.ddde+XX" of
// double_text.h: its sign, digits (without the point and trailing zeros) and exponent, written by
// generalForm.
std::string generalFromScientific(std::string_view sci, char separator)
{
    const bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    const std::size_t e = sci.find('e');
    std::string digits;
    for (const char ch : sci.substr(0, e))
        if (ch != '.')
            digits += ch;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    const bool negativeExponent = exp.front() == '-';
    std::from_chars(exp.data() + 1, exp.data() + exp.size(), exponent);
    return generalForm(negative, digits, negativeExponent ? -exponent : exponent, separator);
}

// A scaled value of at most fifteen digits is written digit by digit; a longer one goes through
// the double it rounds to.
bool withinFifteenDigits(std::int64_t scaled)
{
    constexpr std::int64_t largest = 999'999'999'999'999;
    return scaled >= -largest && scaled <= largest;
}

} // namespace

std::string formatNumber(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        raiseInvalidOp();
    if (value == 0)
        return "0";

    // The shortest digits that read back as this double. When there are at most 15 of them they
    // are also the number rounded to 15 significant digits (the double lies far closer to them
    // than half a unit in the 15th digit), which is the usual case for the rounded results.
    // Otherwise, and for subnormals, whose precision is lower, the digits are rounded to 15,
    // more slowly.
    char buffer[doubleTextCapacity];
    const char *end = shortestText(buffer, value, DoubleForm::scientific);
    std::string_view shortest(buffer, std::size_t(end - buffer));
    const std::size_t mantissaLength = shortest.find('e') - (shortest.front() == '-');
    const std::size_t significantDigits = mantissaLength > 1 ? mantissaLength - 1 : 1;
    if (significantDigits > 15 || std::fabs(value) < std::numeric_limits<double>::min()) {
        end = scientificText(buffer, value, 14);
        shortest = std::string_view(buffer, std::size_t(end - buffer));
    }
    return generalFromScientific(shortest, decimalSeparator);
}

std::string formatRounded(Extended value, Decimals decimals, char decimalSeparator)
{
    return roundedText(value, decimals, decimalSeparator).text;
}

std::string formatScaled(std::int64_t scaled, Decimals decimals, char decimalSeparator)
{
    const Extended k = factorOf(decimals);
    if (!withinFifteenDigits(scaled))
        return formatNumber(storeDouble(Extended::fromInteger(scaled) / k), decimalSeparator);
    if (scaled == 0)
        return "0";

    // The integer part, then the separator and the decimals without trailing zeros. No exponent
    // form: |value| lies in 0.01 … 10^13.
    const std::uint64_t magnitude = scaled < 0 ? std::uint64_t(-scaled) : std::uint64_t(scaled);
    // Dividing by the factor as a constant keeps the divisions cheap multiplications.
    const bool three = decimals == Decimals::three;
    const auto [whole, decimalPart] = three ? std::pair { magnitude / 1000, magnitude % 1000 }
                                            : std::pair { magnitude / 100, magnitude % 100 };
    std::uint64_t digits = decimalPart;
    int width = three ? 3 : 2;
    char buffer[32];
    char *end = buffer;
    if (scaled < 0)
        *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, whole).ptr;
    if (digits != 0) {
        while (digits % 10 == 0) {
            digits /= 10;
            --width;
        }
        *end++ = decimalSeparator;
        for (int i = width - 1; i >= 0; --i, digits /= 10)
            end[i] = static_cast<char>('0' + digits % 10);
        end += width;
    }
    return std::string(buffer, end);
}

Decimal valueOfText(std::string_view text, char decimalSeparator)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t e = text.find('E');
    std::string_view mantissa = text.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        const std::string_view exp = text.substr(e + 1);
        int magnitude = 0;
        std::from_chars(exp.data() + 1, exp.data() + exp.size(), magnitude);
        exponent = exp.front() == '-' ? -magnitude : magnitude;
    }
    const std::size_t point = mantissa.find(decimalSeparator);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction
        = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    return decimalFromDigits(
        negative, whole, fraction, exponent - static_cast<std::int64_t>(fraction.size()));
}

NumberText numberText(double value, char decimalSeparator)
{
    NumberText shown { formatNumber(value, decimalSeparator), {} };
    shown.value = valueOfText(shown.text, decimalSeparator);
    return shown;
}

NumberText scaledText(std::int64_t scaled, Decimals decimals, char decimalSeparator)
{
    NumberText shown { formatScaled(scaled, decimals, decimalSeparator), {} };
    if (!withinFifteenDigits(scaled))
        shown.value = valueOfText(shown.text, decimalSeparator);
    else if (scaled != 0)
        assignSmallDecimal(shown.value, scaled < 0,
            scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled),
            decimals == Decimals::three ? -3 : -2);
    return shown;
}

namespace {

// True when x is finite and lies exactly halfway between two integers: its bit of 2^−1 is set and
// none below it.
bool isHalfway(Float80 x)
{
    const int fractionBits = Float80::exponentBias + 63 - x.exponentField();
    if (x.exponentField() == 0 || fractionBits < 1 || fractionBits > 64)
        return false;
    const std::uint64_t below
        = fractionBits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << fractionBits) - 1;
    return (x.significand & below) == std::uint64_t(1) << (fractionBits - 1);
}

} // namespace

NumberText roundedText(Extended value, Decimals decimals, char decimalSeparator)
{
    // The product rounded once: a value it does not take is shown itself.
    const Extended product = value * Extended(factorOf(decimals));
    const std::optional<std::int64_t> scaled = float80::toInt64(product.bits());
    if (!scaled) [[unlikely]]
        return numberText(storeDouble(value), decimalSeparator);
    return scaledText(*scaled, decimals, decimalSeparator);
}

bool roundsAHalf(Extended value, Decimals decimals)
{
    const Extended product = value * Extended(factorOf(decimals));
    return float80::toInt64(product.bits()) && isHalfway(product.bits());
}
