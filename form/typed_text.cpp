// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/typed_text.h"

#include <cstddef>

#include "numbers/characters.h"

namespace {
// The UTF-16 code units of a code point: two beyond the Basic Multilingual Plane, else one.
std::int32_t units(char32_t code)
{
    return code > 0xFFFF ? 2 : 1;
}
}

std::string latin1Units(const std::string &text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // Each code point is counted as UTF-16 counts it, so the result keeps exactly one byte per
    // code unit.
    for (const char32_t code : codePoints(text)) {
        if (code < 0x100)
            bytes += static_cast<char>(code);
        else
            bytes.append(static_cast<std::size_t>(units(code)), '?');
    }
    return bytes;
}

std::int32_t typedPosition(const std::vector<std::string> &characters, std::int32_t unitPosition)
{
    // Positions count from 1, so unit is the index, and each character spans the units from start
    // up to but not including end. For "a", "😀", "b" and position 3, unit 2 lies in the second
    // character's units 1 to 2, which gives 2. Position 5 matches none and gives the end, 4.
    const std::int32_t unit = unitPosition - 1;
    std::int32_t start = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        std::int32_t end = start;
        for (const char32_t code : codePoints(characters[i]))
            end += units(code);
        if (start <= unit && unit < end)
            return static_cast<std::int32_t>(i) + 1;
        start = end;
    }
    return static_cast<std::int32_t>(characters.size()) + 1;
}

char decimalSeparator(const std::string &localeDecimalPoint)
{
    const std::u32string codes = codePoints(localeDecimalPoint);
    // A separator of two code points, or of one above U+00FF, falls back to '.'.
    if (codes.size() == 1 && codes.front() < 0x100)
        return static_cast<char>(codes.front());
    return '.';
}
