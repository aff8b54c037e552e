// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/input_error.h"

#include <algorithm>
#include <utility>

#include "numbers/characters.h"
#include "numbers/number_reading.h"
#include "numbers/rounding.h"

namespace {

// One Latin-1 character as UTF-8.
std::string utf8FromLatin1(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80)
        return std::string(1, ch);
    return { static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F)) };
}

std::vector<std::string> charactersOfLatin1(std::string_view text)
{
    std::vector<std::string> characters;
    characters.reserve(text.size());
    for (const char ch : text)
        characters.push_back(utf8FromLatin1(ch));
    return characters;
}

// Text in German quotation marks, isolated from the message's direction (U+2068 … U+2069), so that
// right-to-left characters in it reorder nothing outside it.
std::string quoted(const std::string &text)
{
    return "„\u2068" + text + "\u2069“";
}

// The text in German quotation marks: all of it when it is short, otherwise quotedCharacters of
// it around the character at index at (the last character when at is past the end), with "…" on
// each side where characters were left out. Characters that show nothing appear as their codes.
std::string quoteAround(const std::vector<std::string> &characters, std::size_t at)
{
    const std::size_t count = characters.size();
    std::size_t first = 0;
    std::size_t last = count;
    if (count > quotedCharacters) {
        const std::size_t centre = std::min(at, count - 1);
        first = std::min(centre - std::min(centre, quotedCharacters / 2), count - quotedCharacters);
        last = first + quotedCharacters;
    }
    std::string shown;
    if (first > 0)
        shown += "…";
    for (std::size_t i = first; i < last; ++i)
        shown += visibleForm(characters[i]);
    if (last < count)
        shown += "…";
    return quoted(shown);
}

// What the message calls the character the reading stopped at.
std::string nameOf(const std::string &character)
{
    if (character == " ")
        return "das Leerzeichen";
    // A character with a common name is named in words before its code: „Zeilenumbruch“ (U+000A);
    // one without shows its code: „U+202E“.
    const auto named = [](char32_t code) {
        const std::optional<std::string> name = germanName(code);
        return name ? "„" + *name + "“ (" + codeName(code) + ")" : "„" + codeName(code) + "“";
    };
    const std::u32string codes = codePoints(character);
    // No-break space, figure space, narrow no-break space: they look like a blank.
    if (codes.size() == 1 && (codes[0] == 0x00A0 || codes[0] == 0x2007 || codes[0] == 0x202F))
        return "das Zeichen " + named(codes[0]);
    if (!codes.empty() && std::all_of(codes.begin(), codes.end(), [](char32_t code) {
            return showsNothing(code);
        })) {
        std::string names;
        for (const char32_t code : codes)
            names += (names.empty() ? "" : ", ") + named(code);
        return "das unsichtbare Zeichen " + names;
    }
    // A look-alike is named with its code too, which tells it from what it looks like.
    if (meantInstead(character))
        return "das Zeichen " + quoted(character) + " (" + codeName(codes.front()) + ")";
    return "das Zeichen " + quoted(visibleForm(character));
}

std::string inputErrorMessage(Field field, const std::vector<std::string> &characters,
    std::int32_t position, bool digitMissing)
{
    const std::string where = fieldDescription(field) + ": ";
    if (std::all_of(characters.begin(), characters.end(),
            [](const std::string &character) { return character == " "; }))
        return where + "Das Feld ist leer. Bitte eine Zahl eingeben.";

    const std::size_t at = position > 0 ? static_cast<std::size_t>(position) - 1 : 0;
    const std::string number = quoteAround(characters, at) + " ist keine gültige Zahl: ";
    const std::string place = "an Stelle " + std::to_string(position);
    std::string message = digitMissing || at >= characters.size()
        ? where + number + place + " fehlt eine Ziffer."
        : where + number + nameOf(characters[at]) + " " + place + " wird nicht verstanden.";
    if (!digitMissing && at < characters.size()) {
        if (const std::optional<std::string> meant = meantInstead(characters[at]))
            message += " Bitte stattdessen " + *meant + " eingeben.";
    }
    if (std::find(characters.begin(), characters.end(), ",") != characters.end())
        message += " Dezimalzahlen werden mit einem Punkt geschrieben, wie in 2.5.";
    return message;
}

} // namespace

std::string fieldDescription(Field field)
{
    switch (field) {
    case Field::a:
        return "Gleichung 1, Koeffizient von x1";
    case Field::b:
        return "Gleichung 1, Koeffizient von x2";
    case Field::u:
        return "Gleichung 1, rechte Seite";
    case Field::c:
        return "Gleichung 2, Koeffizient von x1";
    case Field::d:
        return "Gleichung 2, Koeffizient von x2";
    case Field::v:
        return "Gleichung 2, rechte Seite";
    }
    // Every Field is a case above (-Wswitch checks it): there is no other value.
    __builtin_unreachable();
}

EInputError::EInputError(
    Field field, std::string_view text, std::int32_t position, bool digitMissing)
    : EInputError(field, charactersOfLatin1(text), position, digitMissing)
{ }

EInputError::EInputError(Field field, const std::vector<std::string> &characters,
    std::int32_t position, bool digitMissing)
    : ClickError(inputErrorMessage(field, characters, position, digitMissing))
    , field_(field)
    , position_(position)
    , digitMissing_(digitMissing)
{ }

std::string largestNumberText(char separator)
{
    return std::string("1") + separator + "797·10³⁰⁸";
}

EFieldOverflow::EFieldOverflow(Field field, std::string_view text)
    : EFieldOverflow(field, text, excessDigits(text))
{ }

EFieldOverflow::EFieldOverflow(
    Field field, std::string_view text, const std::optional<std::size_t> &digits)
    : EOverflow(fieldDescription(field) + ": " + quoteAround(charactersOfLatin1(text), 0)
        + (digits ? " hat zu viele Ziffern (" + std::to_string(*digits)
                    + "): ein Feld nimmt höchstens " + std::to_string(readableDigits)
                    + " Ziffern auf, führende Nullen nicht gezählt."
                  : " ist zu groß: ein Feld nimmt höchstens etwa " + largestNumberText(',')
                    + " auf."))
    , field_(field)
    , tooManyDigits_(digits.has_value())
{ }

EFieldTooSmall::EFieldTooSmall(Field field, std::string_view text)
    : ClickError(fieldDescription(field) + ": " + quoteAround(charactersOfLatin1(text), 0)
        + " ist zu klein für die Rechnung.")
    , field_(field)
{ }

double readField(Field field, std::string_view text, std::int32_t &errorPosition)
{
    Decimal exact;
    return readField(field, text, errorPosition, exact);
}

double readField(Field field, std::string_view text, std::int32_t &errorPosition, Decimal &exact)
{
    try {
        ReadResult read = readNumber(text);
        errorPosition = read.errorPosition;
        if (read.errorPosition != 0)
            throw EInputError(field, text, read.errorPosition, read.digitMissing);
        if (read.tooSmall)
            throw EFieldTooSmall(field, text);
        const double stored = storeDouble(read.value);
        exact = std::move(read.exact);
        return stored;
    } catch (const EOverflow &) {
        throw EFieldOverflow(field, text);
    }
}
