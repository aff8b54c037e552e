// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/double_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if DETERMINANTEN_DOUBLE_TO_CHARS
#include <charconv>
#endif

char *scientificTextByPrintf(char *first, double value, int decimals)
{
    char buffer[doubleTextCapacity + 8];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return first + length;
}

char *shortestTextByPrintf(char *first, double value, DoubleForm form)
{
    // The shortest correctly rounded scientific text that reads back as the value: among texts
    // of that many digits the correctly rounded one lies nearest to the value, so if any of
    // them reads back, it does. 17 digits always do.
    char buffer[doubleTextCapacity + 8];
    int length = 0;
    for (int decimals = 0; decimals <= 16; ++decimals) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    if (form == DoubleForm::plain) {
        // Digits and exponent of the shortest text, and the length of either form.
        const char *exponentMark = std::strchr(buffer, 'e');
        const bool negative = buffer[0] == '-';
        const int mantissa = static_cast<int>(exponentMark - buffer) - (negative ? 1 : 0);
        const int digits = mantissa > 1 ? mantissa - 1 : 1;
        const int exponent = std::atoi(exponentMark + 1);
        const int scientificLength = length - (negative ? 1 : 0);
        const int fixedLength = exponent >= 0 ? (digits <= exponent + 1 ? exponent + 1 : digits + 1)
                                              : digits + 1 - exponent;
        if (fixedLength <= scientificLength) {
            if (exponent + 1 >= digits) {
                // An integer: in the fixed form, of all texts of that length the exact one.
                length = std::snprintf(buffer, sizeof buffer, "%.0f", value);
            } else {
                // The shortest digits with the point among or before them.
                const int decimals = digits - 1 - exponent;
                length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
            }
        }
    }
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return first + length;
}

#if DETERMINANTEN_DOUBLE_TO_CHARS
char *shortestText(char *first, double value, DoubleForm form)
{
    char *const last = first + doubleTextCapacity;
    return form == DoubleForm::plain
        ? std::to_chars(first, last, value).ptr
        : std::to_chars(first, last, value, std::chars_format::scientific).ptr;
}

char *scientificText(char *first, double value, int decimals)
{
    return std::to_chars(
        first, first + doubleTextCapacity, value, std::chars_format::scientific, decimals)
        .ptr;
}
#else
char *shortestText(char *first, double value, DoubleForm form)
{
    return shortestTextByPrintf(first, value, form);
}

char *scientificText(char *first, double value, int decimals)
{
    return scientificTextByPrintf(first, value, decimals);
}
#endif
