// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a message shows a character of an entry field: characters that show nothing are written as
// their code, and look-alikes of the characters a number is written with are named with what to
// type instead. Texts are UTF-8.

#include <optional>
#include <string>

// True when the code point shows nothing of its own on the screen: control characters, format
// characters (direction marks and overrides, zero-width spaces and joiners, the byte order mark,
// soft hyphen), line and paragraph separators, the blanks other than the space and the no-break
// spaces, variation selectors and other default-ignorable code points, private-use characters and
// noncharacters.
bool showsNothing(char32_t code);

// "U+200B": the code point in hexadecimal, at least four digits.
std::string codeName(char32_t code);

// The common German name of a character that shows nothing or looks like a blank, without an
// article ("Zeilenumbruch", "geschütztes Leerzeichen"), every control of the writing direction
// among them ("Rechts-nach-links-Überschreibung"); nothing for a character without one.
std::optional<std::string> germanName(char32_t code);

// The code points of a UTF-8 text; a byte that does not begin a well-formed sequence is taken
// as U+FFFD.
std::u32string codePoints(const std::string &text);

// The character as a message shows it: every code point that shows nothing replaced by its code
// in angle brackets ("1<U+200B>"), the others as they are. The result never holds a control
// character, a line break or a direction mark.
std::string visibleForm(const std::string &character);

// What the user meant to type, for a character that looks like one a number is written with:
// the minus sign, the dashes U+2010 to U+2015 and the small and full-width hyphen-minus for "-",
// every decimal digit other than the ASCII ones (Unicode's category Nd: Arabic-Indic,
// Devanagari, full-width, …) for its ASCII digit, the full-width plus sign, full stop and letter
// e. Names the character with its article
// ("das Minuszeichen „-“"). Nothing for any other character.
std::optional<std::string> meantInstead(const std::string &character);
