// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a window shell's texts become the reader's, and the reader's positions the user's: the
// rules the desktop and the page share. Qt-free; texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

// The text the reader takes from a field's text: one Latin-1 byte for each UTF-16 code unit of
// it, "?" for a unit outside Latin-1 (so a character beyond U+FFFF gives "??"). A byte's position
// is therefore its code unit's index + 1.
std::string latin1Units(const std::string &text);

// The position, counting the characters the user sees (characters: one UTF-8 string each, as the
// platform's grapheme segmentation gives them) from 1, of the character that holds the UTF-16
// code unit at the reader's position (its index + 1); the end (size + 1) when none does.
std::int32_t typedPosition(const std::vector<std::string> &characters, std::int32_t unitPosition);

// The decimal separator results are written with, from the locale's (its text, UTF-8): that
// character when it is one Latin-1 character, else '.'.
char decimalSeparator(const std::string &localeDecimalPoint);
