// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The errors of an entry field's input with their messages (a text that is not a number, a number
// too large), the six entry fields they name, and reading a field as a checked, stored number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/faults.h"
#include "numbers/exact.h"

// The entry fields, named by the letter of the number they hold: a·x1 + b·x2 = u, c·x1 + d·x2 = v.
enum class Field { a, b, u, c, d, v };

// Where the user sees a field: "Gleichung 1, Koeffizient von x2" for b, and so on.
std::string fieldDescription(Field field);

// The most characters of a text an input error quotes. A longer text is quoted around the
// position, with "…" where text was left out.
constexpr std::size_t quotedCharacters = 40;

// A text that is not a number. The message names the field as the user sees it, quotes the text
// (at most quotedCharacters of it, always with the character at the position), says which
// character at which position is not understood ("Leerzeichen" for a blank) or where a digit is
// missing, and, when the text holds a comma, how decimals are written. It ends with a period.
// Positions count characters, from 1. Quoted text is isolated from the message's direction
// (U+2068 … U+2069); a character that shows nothing is written as its code (showsNothing,
// "<U+200B>" in the quote, „U+200B“ when it is the one not understood), so that none hides, cuts
// or splits the message; a look-alike of a character the reader takes gets what to type instead;
// a text of blanks only is called empty.
class EInputError : public ClickError
{
public:
    // text is Latin-1, as the reader took it, one character per byte; position is the reader's
    // error position (≥ 1; length + 1 for the end of the text); digitMissing says that a digit
    // was expected there, rather than that the character there is not understood (a digit is
    // always missing at the end of the text).
    EInputError(
        Field field, std::string_view text, std::int32_t position, bool digitMissing = false);
    // The same error for the text as the user typed it: characters holds one UTF-8 string per
    // character the user sees, position counts those characters (≥ 1; size + 1 for the end).
    EInputError(Field field, const std::vector<std::string> &characters, std::int32_t position,
        bool digitMissing = false);

    Field field() const { return field_; }
    // The position the error was made with.
    std::int32_t position() const { return position_; }
    // Whether a digit was missing at the position.
    bool digitMissing() const { return digitMissing_; }

private:
    Field field_;
    std::int32_t position_;
    bool digitMissing_;
};

// "1,797·10³⁰⁸", the largest magnitude a field or a result holds (a double's), with the decimal
// separator given.
std::string largestNumberText(char separator);

// A field whose number is too large: reading or storing it overflowed. The message names the
// field, quotes its text (Latin-1, at most quotedCharacters of it) and says the limit:
// "Gleichung 1, Koeffizient von x1: „1e309“ ist zu groß: ein Feld nimmt höchstens etwa
// 1,797·10³⁰⁸ auf."; or, where the reading overflowed on more digits than it takes while the
// number lies within that limit (excessDigits), how many digits it has and takes: "… „1.5555…“
// hat zu viele Ziffern (5001): ein Feld nimmt höchstens 4932 Ziffern auf, führende Nullen nicht
// gezählt."
class EFieldOverflow : public EOverflow
{
public:
    EFieldOverflow(Field field, std::string_view text);
    Field field() const { return field_; }
    // True for the message of too many digits.
    bool tooManyDigits() const { return tooManyDigits_; }

private:
    EFieldOverflow(Field field, std::string_view text, const std::optional<std::size_t> &digits);
    Field field_;
    bool tooManyDigits_;
};

// A field whose digits are not all zero but whose number is too small for the arithmetic: its
// extended value is zero. The message names the field and quotes its text as EFieldOverflow does:
// "Gleichung 1, Koeffizient von x1: „1e-5000“ ist zu klein für die Rechnung."
class EFieldTooSmall : public ClickError
{
public:
    EFieldTooSmall(Field field, std::string_view text);
    Field field() const { return field_; }

private:
    Field field_;
};

// Reads the Latin-1 text of a field and stores the number as a double. Throws EInputError when
// the text is not taken whole (an empty text or one of blanks only included), EFieldOverflow when
// reading or storing overflows, EFieldTooSmall when the number is too small for the arithmetic.
// errorPosition receives the reader's error position (0 on success).
double readField(Field field, std::string_view text, std::int32_t &errorPosition);
// The same, and exact receives the number the text writes, exactly, as the reader gives it (zero
// for a text of zero digits); it is left alone when the reading or storing fails.
double readField(Field field, std::string_view text, std::int32_t &errorPosition, Decimal &exact);
