// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The working of a solve, for the classroom: the two equations, the three determinants with the
// numbers put in, the case and its reason, and the result as the window shows it, as German lines
// of plain text. Qt-free, so every shell shows the same text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/exact.h"
#include "numbers/input_error.h"

// What one click on "Lösung anzeigen" leaves for its working.
struct SolveWorking
{
    enum class Outcome {
        none, // no click yet
        verdict, // the click wrote a verdict
        inputError, // a field's text is not a number
        fault, // an arithmetic fault ended the click
    };
    Outcome outcome = Outcome::none;
    // The decimal separator the results were written with.
    char separator = ',';

    // The texts of the six entry fields as the click read them (Latin-1, by Field). The working
    // reads them again for their exact values when it is asked for, not at every click.
    std::array<std::string, 6> texts;

    // The four result fields and the light as the click left them (UTF-8).
    std::string x1, x2, cause, count;
    bool green = false, red = false;

    // An input error or a fault: its message (UTF-8, as the message box shows it, with or without
    // the closing period), and the field of an input error. (The field of a number too large is
    // found by reading the texts again.)
    std::string message;
    std::optional<Field> field;
};

// The working of that click as lines of UTF-8 text, an empty line between its parts. The exact
// values come from the number reading of the texts, and the determinants from them. Numbers
// are written with the record's separator; a typed number exactly, a computed value exactly up to
// 15 significant digits and otherwise rounded to 15 (half away from zero) after "≈"; a solution
// or quotient ends in the text of its result field, after "≈" where that is not its exact value.
std::vector<std::string> workingLines(const SolveWorking &working);

// The text of an exact decimal as formatNumber writes a number, with every significant digit
// (rounded: false), or rounded to 15 significant digits, half away from zero, when it has more
// (rounded: true).
struct DecimalText
{
    std::string text;
    bool rounded = false;
};
DecimalText formatDecimal(const Decimal &value, char separator, bool roundTo15);
