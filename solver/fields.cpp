// SPDX-License-Identifier: GPL-3.0-or-later

#include "fields.h"

#include <algorithm>
#include <utility>

#include "number_reading.h"
#include "rounding.h"

namespace {

// One Latin-1 character as UTF-8.
std::string utf8FromLatin1(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80)
        return std::string(1, ch);
    // Latin-1 bytes 0x80–0xFF become two UTF-8 bytes: the top two bits go into the lead byte and
    // the low six bits into the continuation byte. For example, 0xE9 gives 0xC0|3 = 0xC3, then
    // 0x80|0x29 = 0xA9.
    return { static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F)) };
}

std::vector<std::string> charactersOfLatin1(std::string_view text)
{
    std::vector<std::string> characters;
    // Each byte yields exactly one entry, so the size of text is the final count.
    characters.reserve(text.size());
    for (const char ch : text)
        characters.push_back(utf8FromLatin1(ch));
    return characters;
}

// The text in German quotation marks: all of it when it is short, otherwise quotedCharacters of
// it around the character at index at (the last character when at is past the end), with "…" on
// each side where characters were left out.
std::string quoteAround(const std::vector<std::string> &characters, std::size_t at)
{
    const std::size_t count = characters.size();
    std::size_t first = 0;
    std::size_t last = count;
    if (count > quotedCharacters) {
        // at is clamped to the last index, so a position just past the end still centres on a real
        // character.
        const std::size_t centre = std::min(at, count - 1);
        // The start lies half a window before the centre, but not before 0 and not after count −
        // quotedCharacters. So the window is always exactly quotedCharacters long. For example, if
        // quotedCharacters were 10, with 30 characters and at 28: min(28 − 5, 20) = 20, which
        // quotes indices 20…29 with a leading "…" only.
        first = std::min(centre - std::min(centre, quotedCharacters / 2), count - quotedCharacters);
        last = first + quotedCharacters;
    }
    std::string quoted = "„";
    if (first > 0)
        quoted += "…";
    for (std::size_t i = first; i < last; ++i)
        quoted += characters[i];
    if (last < count)
        quoted += "…";
    return quoted + "“";
}

// What the message calls the character the reading stopped at.
std::string nameOf(const std::string &character)
{
    if (character == " ")
        return "das Leerzeichen";
    if (character == "\t")
        return "das Tabulatorzeichen";
    // No-break space, figure space, narrow no-break space: they look like a blank.
    if (character == "\u00A0" || character == "\u2007" || character == "\u202F")
        return "das geschützte Leerzeichen";
    return "das Zeichen „" + character + "“";
}

std::string inputErrorMessage(Field field, const std::vector<std::string> &characters,
    std::int32_t position, bool digitMissing)
{
    const std::string where = fieldDescription(field) + ": ";
    if (characters.empty())
        return where + "Das Feld ist leer. Bitte eine Zahl eingeben.";

    // The reader's positions are 1-based, so position 3 names index 2. A position of 0 or below
    // falls back to index 0.
    const std::size_t at = position > 0 ? static_cast<std::size_t>(position) - 1 : 0;
    const std::string number = quoteAround(characters, at) + " ist keine gültige Zahl: ";
    const std::string place = "an Stelle " + std::to_string(position);
    // A position past the last character means the text ended where more was expected. That case
    // reports a missing digit even when digitMissing is false.
    std::string message = digitMissing || at >= characters.size()
        ? where + number + place + " fehlt eine Ziffer."
        : where + number + nameOf(characters[at]) + " " + place + " wird nicht verstanden.";
    // A comma anywhere in the text adds the hint that decimals take a point.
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
    // Reached only for a value outside the enumerators; it gives an empty description.
    return {};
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

double readField(Field field, std::string_view text, std::int32_t &errorPosition)
{
    const ReadResult read = readNumber(text);
    // The position is written before any throw, so the caller keeps it even when the field fails.
    errorPosition = read.errorPosition;
    if (read.errorPosition != 0)
        throw EInputError(field, text, read.errorPosition, read.digitMissing);
    // storeDouble raises EOverflow when the read value is finite but beyond the double range.
    return storeDouble(read.value);
}

double readField(Field field, std::string_view text, std::int32_t &errorPosition, Decimal &exact)
{
    ReadResult read = readNumber(text);
    errorPosition = read.errorPosition;
    if (read.errorPosition != 0)
        throw EInputError(field, text, read.errorPosition, read.digitMissing);
    // The number is stored before exact is moved into. If storeDouble throws, exact keeps its
    // previous contents.
    const double stored = storeDouble(read.value);
    exact = std::move(read.exact);
    return stored;
}
