// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The record of one click on "Lösung anzeigen": the numbers as typed, the exact determinants, the
// rules that matched, and each value shown beside its exact number. The solve writes it; the
// verdict on screen and the Rechenweg (working.h) are both read from it. Qt-free.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/exact.h"
#include "numbers/input_error.h"
#include "numbers/rounding.h"

// The cases of D = 0, in the order of testing. Rule 1 (b = 0, D1 = D2 = 0 and a·v ≠ u·c) never
// matches: D2 = 0 is a·v = u·c. The last two are taken when no rule matches (then b = 0 and all
// three determinants are zero, and equation 1 reads 0 = 0): equation 2 alone decides, as a line
// through x1 when d ≠ 0 and as x1 = v/c when d = 0.
enum class Rule {
    two, // b = d = 0, a·v = u·c, a ≠ 0: x1 = u/a, x2 arbitrary
    three, // a = b = c = d = 0, u or v nonzero: no solution
    four, // a or c nonzero, b = d = u = v = 0: x1 = 0, x2 arbitrary
    five, // b or d nonzero, a = c = u = v = 0: x1 arbitrary, x2 = 0
    six, // everything 0: x1 and x2 arbitrary
    seven, // D1 = D2 = 0, b ≠ 0: x1 arbitrary, x2 = u/b − (a/b)·x1
    eight, // D1 or D2 nonzero: no solution
    equation2Line, // no rule, d ≠ 0: x1 arbitrary, x2 = v/d − (c/d)·x1
    equation2X1, // no rule, d = 0: x1 = v/c, x2 arbitrary
};

// A number a result field shows (or a piece of one, for x2 through x1): its text, the exact number
// the text writes, the exact quotient numerator ÷ denominator it stands for (denominator not
// zero), the decimals it was rounded to (three for a solution, two for a quotient of a singular
// system), and what was rounded: the exact quotient itself (roundedExactly), or the computed value
// rounded, handed to roundedText or, beyond its range, stored and formatted.
struct ShownValue
{
    std::string text;
    Decimal value;
    Decimal numerator, denominator;
    Decimals decimals = Decimals::two;
    bool roundedExactly = false;
    Extended rounded;
};

// True when the rounding that made the text took a value exactly halfway between two neighbours
// of its last place (the exact quotient's own half, or a computed value equal to a half), and so
// went to the even one; false when the value it took lay on one side.
bool roundedAHalf(const ShownValue &shown);

// True when the shown number is the quotient itself, not a rounding of it.
bool isExact(const ShownValue &shown);

// The decimal exponent of the last place the text of a shown number keeps: −3 or −2 by its
// decimals, or that of its 15th significant digit where that is coarser (the formatting writes at
// most 15).
std::int64_t lastPlace(const ShownValue &shown);

// The numbers a solve shows, by what they stand for: x1 and x2, and the two pieces of x2 through
// x1.
enum class Shown { x1, x2, constant, factor };

struct SolveRecord
{
    enum class Outcome {
        none, // no click yet
        verdict, // the click wrote a verdict
        inputError, // a field's text is not a number
        tooLarge, // a field's number is too large (EFieldOverflow)
        tooManyDigits, // a field's number has more digits than the reading takes (EFieldOverflow)
        tooSmall, // a field's number is too small for the arithmetic (EFieldTooSmall)
        fault, // an arithmetic fault of a result ended the click
    };
    Outcome outcome = Outcome::none;
    // The decimal separator the results were written with.
    char separator = ',';

    // The six numbers as typed, exactly, by Field, and the determinants D = a·d − c·b,
    // D1 = u·d − v·b and D2 = a·v − c·u of them, exactly; all known when valuesKnown (every field
    // was read).
    std::array<Decimal, 6> typed;
    bool valuesKnown = false;
    Decimal D, D1, D2;

    // D = 0: the rules that matched, in the order of testing (a later one wrote over an earlier
    // one); one of the last two of Rule when none did.
    std::vector<Rule> rules;
    // The numbers shown: x1 and x2 of the unique solution (x2 missing when x1 ended the click in a
    // fault), the x1 of rule 2 or of equation 2 alone, and the two pieces of x2 through x1 (rule 7
    // or equation 2 alone): constant is u/b or v/d, factor a/b or c/d.
    std::optional<ShownValue> x1, x2, constant, factor;
    // A fault: the number whose exact quotient lies beyond the double range, where that ended the
    // click (it is then missing above).
    std::optional<Shown> overflowed;

    // The four result fields and the lights as the click left them (UTF-8).
    std::string x1Text, x2Text, cause, count;
    bool green = false, red = false;

    // An input error or a fault: its message (UTF-8, as the message box shows it, with or without
    // the closing period), and the field it names, if any.
    std::string message;
    std::optional<Field> field;

    // The typed number of a field.
    const Decimal &in(Field f) const { return typed[static_cast<std::size_t>(f)]; }
};
