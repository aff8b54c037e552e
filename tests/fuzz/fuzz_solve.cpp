// SPDX-License-Identifier: GPL-3.0-or-later

// The whole click on "Lösung anzeigen" with six arbitrary texts. Input: the texts of a, b, u, c, d,
// v separated by newlines; a seventh piece, when present, gives the decimal separator by its first
// byte (else "."). Beside "no crash, no undefined behaviour": no result text shows an infinity or
// a NaN; a verdict fills all four fields and shows exactly one picture, the one that belongs to
// it; any error empties all four fields, shows no picture, is one of the four error classes, and
// for an input error names the first field in reading order that is not a number; the same click
// again writes the same. No click raises an invalid operation or a division by zero, and a unique
// solution satisfies both equations to the precision of its texts (see satisfiesBoth).

#include "solver/number_reading.h"
#include "solver/solver.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/solve_recorder.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace {

enum class Ending { Verdict, InputError, Overflow, InvalidOp, ZeroDivide };

struct Click
{
    Solver solver;
    // The texts of an earlier click and the red light left on, so that a click that forgets to
    // write something shows up.
    SolveRecorder view { "alt", false, true };
    Ending ending = Ending::Verdict;
    Field inputErrorField = Field::a;
};

// Any other exception leaves this function and ends the run as a crash.
void click(const EntryTexts &texts, char separator, Click &c)
{
    try {
        c.solver.solve(texts, separator, c.view);
    } catch (const EInputError &e) {
        c.ending = Ending::InputError;
        c.inputErrorField = e.field();
    } catch (const EOverflow &) {
        c.ending = Ending::Overflow;
    } catch (const EInvalidOp &) {
        c.ending = Ending::InvalidOp;
    } catch (const EZeroDivide &) {
        c.ending = Ending::ZeroDivide;
    }
}

bool showsNonFinite(const std::string &text)
{
    std::string lower;
    for (const char ch : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

std::string describe(const EntryTexts &t, char separator, const Click &c)
{
    std::string writes;
    for (const std::string &call : c.view.calls)
        writes += call + ";";
    return "a " + shown(t.a) + " b " + shown(t.b) + " u " + shown(t.u) + " c " + shown(t.c) + " d "
        + shown(t.d) + " v " + shown(t.v) + " separator " + shown({ &separator, 1 }) + " ending "
        + std::to_string(static_cast<int>(c.ending)) + "\n" + writes;
}

// The first field, in the order the click reads them, whose text is not taken whole; reading
// stops at a field whose reading or storing overflows.
std::optional<Field> firstMalformed(const EntryTexts &t)
{
    const std::pair<Field, const std::string *> order[] = { { Field::a, &t.a }, { Field::b, &t.b },
        { Field::c, &t.c }, { Field::d, &t.d }, { Field::u, &t.u }, { Field::v, &t.v } };
    for (const auto &[field, text] : order) {
        std::int32_t position = 0;
        try {
            readField(field, *text, position);
        } catch (const EInputError &) {
            return field;
        } catch (const EOverflow &) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A solution written with the separator given reads back as a number once "." stands for it.
bool readsAsNumber(std::string text, char separator)
{
    for (char &ch : text) {
        if (ch == separator)
            ch = '.';
    }
    try {
        return readNumber(text).errorPosition == 0;
    } catch (const EOverflow &) {
        return false;
    }
}

Extended magnitude(Extended x)
{
    return x < Extended(0.0) ? -x : x;
}

// The value of a result text written with the separator given.
Extended textValue(std::string text, char separator)
{
    for (char &ch : text) {
        if (ch == separator)
            ch = '.';
    }
    return readNumber(text).value;
}

// True when the solution texts X1, X2 satisfy equation p·x1 + r·x2 = w (one of the two) to the
// precision the texts and the arithmetic allow:
//     |p·X1 + r·X2 − w| ≤ |p|·h1 + |r|·h2 + 2^−50·(|p|·E1 + |r|·E2 + |w|·E0) / |D| + 2^−60·(…)
// Each text lies within h = 0.0005 + 6·10^−15·|X| of the stored solution (three decimals, then
// at most 15 significant digits) and the stored solution within 2^−52·|X| of its quotient. The
// determinants D1, D, D2 carry errors of at most 2^−52·E1, E0, E2 (their two products, each
// bounded by E = the sum of their magnitudes, rounded in extended precision and once more when
// stored), and p·D1 + r·D2 = w·D makes those errors give the residual (p·e1 + r·e2 − w·e0) / D.
// The last term covers the evaluation of the residual itself.
bool satisfiesBoth(const Solver &s, Extended X1, Extended X2, std::string &detail)
{
    const Extended a = s.a, b = s.b, u = s.u, c = s.c, d = s.d, v = s.v;
    const Extended E1 = magnitude(u * d) + magnitude(v * b);
    const Extended E0 = magnitude(a * d) + magnitude(c * b);
    const Extended E2 = magnitude(a * v) + magnitude(c * u);
    const Extended D = magnitude(a * d - c * b);
    const Extended h1 = Extended(0.0005) + Extended(6e-15) * magnitude(X1);
    const Extended h2 = Extended(0.0005) + Extended(6e-15) * magnitude(X2);
    const Extended stored = 0x1p-52, determinants = 0x1p-50, evaluation = 0x1p-60;
    auto holds = [&](Extended p, Extended r, Extended w) {
        const Extended residual = magnitude(p * X1 + r * X2 - w);
        const Extended bound = magnitude(p) * (h1 + stored * magnitude(X1))
            + magnitude(r) * (h2 + stored * magnitude(X2))
            + determinants * (magnitude(p) * E1 + magnitude(r) * E2 + magnitude(w) * E0) / D
            + evaluation * (magnitude(p * X1) + magnitude(r * X2) + magnitude(w));
        return residual <= bound;
    };
    const bool first = holds(a, b, u), second = holds(c, d, v);
    if (!first || !second)
        detail
            = std::string(first ? "" : " equation 1 fails") + (second ? "" : " equation 2 fails");
    return first && second;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::vector<std::string> pieces = splitTexts(inputText(data, size), 7);
    const EntryTexts texts { pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5] };
    const char separator = pieces[6].empty() ? '.' : pieces[6][0];

    Click c;
    click(texts, separator, c);
    const SolveRecorder &v = c.view;
    const std::string what = describe(texts, separator, c);

    FUZZ_CHECK(c.ending != Ending::InvalidOp && c.ending != Ending::ZeroDivide, what);
    for (const ResultField f : resultFields) {
        FUZZ_CHECK(v.isShown(f), what);
        FUZZ_CHECK(!showsNonFinite(v.text(f)), what);
    }

    if (c.ending == Ending::Verdict) {
        FUZZ_CHECK(v.green != v.red, what);
        for (const ResultField f : resultFields)
            FUZZ_CHECK(!v.text(f).empty(), what);
        const std::string &count = v.text(ResultField::count);
        const std::string &cause = v.text(ResultField::cause);
        FUZZ_CHECK(count == "eine" || count == "keine" || count == "unendlich", what);
        // No solution is a contradiction and shows the red light; otherwise the green one.
        FUZZ_CHECK((count == "keine") == (cause == "Widerspruch")
                && (cause == "Widerspruch" || cause == "---"),
            what);
        FUZZ_CHECK(v.red == (count == "keine"), what);
        if (count == "eine" && (separator == '.' || separator == ',')) {
            FUZZ_CHECK(readsAsNumber(v.text(ResultField::x1), separator), what);
            FUZZ_CHECK(readsAsNumber(v.text(ResultField::x2), separator), what);
            std::string detail;
            FUZZ_CHECK(satisfiesBoth(c.solver, textValue(v.text(ResultField::x1), separator),
                           textValue(v.text(ResultField::x2), separator), detail),
                what + detail);
        }
    } else {
        FUZZ_CHECK(!v.green && !v.red, what);
        for (const ResultField f : resultFields)
            FUZZ_CHECK(v.text(f).empty(), what);
    }
    if (c.ending == Ending::InputError) {
        const std::optional<Field> expected = firstMalformed(texts);
        FUZZ_CHECK(expected && *expected == c.inputErrorField, what);
    }

    Click again;
    click(texts, separator, again);
    FUZZ_CHECK(again.ending == c.ending && again.view.calls == v.calls, what);
    return 0;
}
