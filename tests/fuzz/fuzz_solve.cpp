// SPDX-License-Identifier: GPL-3.0-or-later

// The whole click on "Lösung anzeigen" with six arbitrary texts. Input: the texts of a, b, u, c, d,
// v separated by newlines; a seventh piece, when present, gives the decimal separator by its first
// byte (else "."). Beside "no crash, no undefined behaviour": no result text shows an infinity or
// a NaN; a verdict fills all four fields and shows exactly one picture, the one that belongs to
// it; any error empties all four fields, shows no picture, is one of the four error classes, and
// for an input error names the first field in reading order that is not a number; the same click
// again writes the same. No click raises an invalid operation or a division by zero, and a unique
// solution satisfies both equations to the precision of its texts, for the stored numbers (see
// satisfiesBoth) and for the numbers as typed (see holdsExactly). A second click on a system whose
// equation 2 is the text of c times equation 1, exactly, never finds one solution (see
// checkMultiple).

#include "numbers/number_reading.h"
#include "solver/solver.h"
#include "solver/working.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/solve_recorder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include <boost/multiprecision/cpp_int.hpp>

namespace {

enum class Ending { Verdict, InputError, TooSmall, Overflow, InvalidOp, ZeroDivide };

struct Click
{
    Solver solver;
    // The texts of an earlier click and the red light left on, so that a click that forgets to
    // write something shows up.
    SolveRecorder view { "alt", false, true };
    Ending ending = Ending::Verdict;
    Field inputErrorField = Field::a;
    Field tooSmallField = Field::a;
};

// Any other exception leaves this function and ends the run as a crash.
void click(const EntryTexts &texts, char separator, Click &c)
{
    try {
        c.solver.solve(texts, separator, c.view);
    } catch (const EInputError &e) {
        c.ending = Ending::InputError;
        c.inputErrorField = e.field();
    } catch (const EFieldTooSmall &e) {
        c.ending = Ending::TooSmall;
        c.tooSmallField = e.field();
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

// The first field, in the order the click reads them, whose text is not taken whole (or, with
// tooSmall, whose number is too small for the arithmetic); reading stops at a field whose reading
// or storing overflows.
std::optional<Field> firstMalformed(const EntryTexts &t, bool tooSmall = false)
{
    const std::pair<Field, const std::string *> order[] = { { Field::a, &t.a }, { Field::b, &t.b },
        { Field::c, &t.c }, { Field::d, &t.d }, { Field::u, &t.u }, { Field::v, &t.v } };
    for (const auto &[field, text] : order) {
        std::int32_t position = 0;
        try {
            readField(field, *text, position);
        } catch (const EInputError &) {
            return tooSmall ? std::nullopt : std::optional(field);
        } catch (const EFieldTooSmall &) {
            return tooSmall ? std::optional(field) : std::nullopt;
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

// The value of a result text written with the separator given, and its exact value.
Extended textValue(std::string text, char separator)
{
    for (char &ch : text) {
        if (ch == separator)
            ch = '.';
    }
    return readNumber(text).value;
}
// The exact value of a number the working or a result field shows ("-4,9E-4984", "1,25"), read
// digit by digit: the shown numbers reach below the extended range (a product of two small
// numbers), where the program's reader no longer has a value.
Decimal textExact(std::string_view text, char separator)
{
    // A result field's "-", the working's "−".
    const std::string_view minus = text.starts_with("−") ? "−" : "-";
    std::size_t i = 0;
    const bool negative = text.starts_with(minus);
    i += negative ? minus.size() : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return text.substr(start, i - start);
    };
    const std::string_view whole = digits();
    std::string_view fraction;
    if (i < text.size() && text[i] == separator) {
        ++i;
        fraction = digits();
    }
    std::int64_t exponent = 0;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        const bool down = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '-' || text[i] == '+');
        for (const char ch : digits())
            exponent = exponent * 10 + (ch - '0');
        exponent = down ? -exponent : exponent;
    }
    FUZZ_CHECK(i == text.size() && !(whole.empty() && fraction.empty()),
        "a shown number " + std::string(text));
    return decimalFromDigits(negative, whole, fraction, exponent - std::int64_t(fraction.size()));
}
Extended textValueOf(const Decimal &x)
{
    return readNumber(decimalText(x)).value;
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
bool satisfiesBoth(const Solver::Values &s, Extended X1, Extended X2, std::string &detail,
    Extended &bound1, Extended &bound2)
{
    const Extended a = s.a, b = s.b, u = s.u, c = s.c, d = s.d, v = s.v;
    const Extended E1 = magnitude(u * d) + magnitude(v * b);
    const Extended E0 = magnitude(a * d) + magnitude(c * b);
    const Extended E2 = magnitude(a * v) + magnitude(c * u);
    const Extended D = magnitude(a * d - c * b);
    const Extended h1 = Extended(0.0005) + Extended(6e-15) * magnitude(X1);
    const Extended h2 = Extended(0.0005) + Extended(6e-15) * magnitude(X2);
    const Extended stored = 0x1p-52, determinants = 0x1p-50, evaluation = 0x1p-60;
    auto holds = [&](Extended p, Extended r, Extended w, Extended &bound) {
        const Extended residual = magnitude(p * X1 + r * X2 - w);
        bound = magnitude(p) * (h1 + stored * magnitude(X1))
            + magnitude(r) * (h2 + stored * magnitude(X2))
            + determinants * (magnitude(p) * E1 + magnitude(r) * E2 + magnitude(w) * E0) / D
            + evaluation * (magnitude(p * X1) + magnitude(r * X2) + magnitude(w));
        return residual <= bound;
    };
    if (D == 0) // the exact path: holdsExactly checks it
        return true;
    const bool first = holds(a, b, u, bound1), second = holds(c, d, v, bound2);
    if (!first || !second)
        detail
            = std::string(first ? "" : " equation 1 fails") + (second ? "" : " equation 2 fails");
    return first && second;
}

using boost::multiprecision::cpp_int;

// The exact value of a text that the reader takes whole; nothing for any other text, nor for a
// number too small for the arithmetic.
std::optional<Decimal> exactValue(const std::string &text)
{
    try {
        ReadResult read = readNumber(text);
        if (read.errorPosition != 0 || read.tooSmall)
            return std::nullopt;
        return std::move(read.exact);
    } catch (const EOverflow &) {
        return std::nullopt;
    }
}

// An exact number as an integer times a power of ten.
struct Scaled
{
    cpp_int n;
    std::int64_t e = 0;
};

cpp_int pow10(std::int64_t k)
{
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(k));
}

Scaled scaled(const Decimal &x)
{
    if (x.isZero())
        return {};
    cpp_int n(x.significandDigits());
    return { x.negative ? cpp_int(-n) : n, x.exponent };
}

Scaled times(const Scaled &x, const Scaled &y)
{
    return { x.n * y.n, x.e + y.e };
}

Scaled plus(Scaled x, Scaled y)
{
    if (x.n == 0)
        return y;
    if (y.n == 0)
        return x;
    if (x.e > y.e) {
        x.n *= pow10(x.e - y.e);
        x.e = y.e;
    } else if (y.e > x.e) {
        y.n *= pow10(y.e - x.e);
    }
    return { x.n + y.n, x.e };
}

Decimal decimalOf(const Scaled &x)
{
    const cpp_int magnitude = x.n < 0 ? cpp_int(-x.n) : x.n;
    return decimalFromDigits(x.n < 0, magnitude.str(), "", x.e);
}

// |x| ≤ bound, exactly: x = n·10^e against the extended bound = M·2^k.
bool atMost(const Scaled &x, Extended bound)
{
    const Float80 bits = bound.bits();
    if (!bits.isFinite())
        return true;
    const std::int64_t k = std::int64_t(bits.exponentField() == 0 ? 1 : bits.exponentField())
        - Float80::exponentBias - 63;
    cpp_int left = x.n < 0 ? cpp_int(-x.n) : x.n;
    cpp_int right = cpp_int(bits.significand);
    if (x.e > 0)
        left *= pow10(x.e);
    else
        right *= pow10(-x.e);
    if (k > 0)
        right <<= static_cast<unsigned>(k);
    else
        left <<= static_cast<unsigned>(-k);
    return left <= right;
}

// True when the solution texts X1, X2 satisfy both equations for the numbers as typed: the
// residual p·X1 + r·X2 − w, computed exactly from the exact values, is at most what the texts and
// the arithmetic on the stored numbers allow. When the extended D of the stored numbers is
// nonzero the solution is that of the stored system, whose residual satisfiesBoth bounds; the
// stored numbers differ from the typed ones by at most 2^−53 of themselves and 2^−1075 (subnormal
// or vanished), which adds at most 2^−52·(|p·X1| + |r·X2| + |w|) + 2^−1073·(|X1| + |X2| + 1).
// When the extended D is zero the solution is the exact one, each quotient rounded once, so the
// residual is at most |p|·(h1 + 2^−52·|X1|) + |r|·(h2 + 2^−52·|X2|), plus the same absolute term.
bool holdsExactly(const Solver::Values &s, const std::array<Decimal, 6> &typed, const Decimal &X1,
    const Decimal &X2, Extended storedBound1, Extended storedBound2, bool exactPath,
    std::string &detail)
{
    const Extended x1 = textValueOf(X1), x2 = textValueOf(X2);
    const Extended h1 = Extended(0.0005) + Extended(6e-15) * magnitude(x1);
    const Extended h2 = Extended(0.0005) + Extended(6e-15) * magnitude(x2);
    const Extended rounding = 0x1p-52, tiny = 0x1p-1073, slack = 0x1p-60;
    const Scaled sx1 = scaled(X1), sx2 = scaled(X2);
    auto holds = [&](const Decimal &p, const Decimal &r, const Decimal &w, Extended ep, Extended er,
                     Extended ew, Extended storedBound) {
        const Scaled residual = plus(
            plus(times(scaled(p), sx1), times(scaled(r), sx2)), { -scaled(w).n, w.exponent });
        const Extended absolute = tiny * (magnitude(x1) + magnitude(x2) + Extended(1));
        const Extended terms = magnitude(ep * x1) + magnitude(er * x2) + magnitude(ew);
        Extended bound = absolute + slack * terms;
        if (exactPath)
            bound = bound
                + (magnitude(ep) * (Extended(1) + rounding) + tiny)
                    * (h1 + rounding * magnitude(x1))
                + (magnitude(er) * (Extended(1) + rounding) + tiny)
                    * (h2 + rounding * magnitude(x2));
        else
            bound = bound + storedBound + rounding * terms;
        return atMost(residual, bound);
    };
    const bool first = holds(typed[0], typed[1], typed[2], s.a, s.b, s.u, storedBound1);
    const bool second = holds(typed[3], typed[4], typed[5], s.c, s.d, s.v, storedBound2);
    if (!first || !second)
        detail = std::string(first ? "" : " equation 1 fails for the typed numbers")
            + (second ? "" : " equation 2 fails for the typed numbers");
    return first && second;
}

// The exact value of p ÷ q (q not zero) against a shown value S: the sign of |S − p/q| − 10^k,
// from |S·q − p| against 10^k·|q|, exactly.
bool withinPlace(const Decimal &S, const Decimal &p, const Decimal &q, std::int64_t k)
{
    Scaled gap = plus(times(scaled(S), scaled(q)), { -scaled(p).n, p.exponent });
    Scaled bound = scaled(q);
    if (bound.n < 0)
        bound.n = -bound.n;
    bound.e += k;
    if (gap.n < 0)
        gap.n = -gap.n;
    if (gap.n == 0)
        return true;
    if (gap.e > bound.e)
        gap.n *= pow10(gap.e - bound.e);
    else if (bound.e > gap.e)
        bound.n *= pow10(bound.e - gap.e);
    return gap.n <= bound.n;
}

// True when S = p ÷ q exactly.
bool isQuotient(const Decimal &S, const Decimal &p, const Decimal &q)
{
    return plus(times(scaled(S), scaled(q)), { -scaled(p).n, p.exponent }).n == 0;
}

// The exponent of the first significant digit of a nonzero decimal.
std::int64_t leading(const Decimal &x)
{
    return x.exponent + static_cast<std::int64_t>(x.significandDigits().size()) - 1;
}

// One unit of the last place a result text keeps: 10^−decimals, or the 15th significant digit of
// the number it writes where that is coarser.
std::int64_t lastPlace(const Decimal &shown, int decimals)
{
    return shown.isZero() ? -decimals : std::max<std::int64_t>(-decimals, leading(shown) - 14);
}

// Every value shown lies within one unit of its last kept place of the exact value: x1 and x2 of
// one solution, D1 ÷ D and D2 ÷ D; the x1 of infinitely many, u ÷ a or v ÷ c; the two pieces of x2
// through x1, u ÷ b and a ÷ b or v ÷ d and c ÷ d.
void checkShownValues(const std::array<Decimal, 6> &t, const SolveRecorder &v, char separator,
    const std::string &what)
{
    const Decimal &a = t[0], &b = t[1], &u = t[2], &c = t[3], &d = t[4], &w = t[5];
    auto exact = [](const Scaled &x) { return decimalOf(x); };
    auto det = [&](const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s) {
        const Scaled y = times(scaled(r), scaled(s));
        return exact(plus(times(scaled(p), scaled(q)), { -y.n, y.e }));
    };
    auto near = [&](const std::string &text, const Decimal &p, const Decimal &q, int decimals) {
        const Decimal S = textExact(text, separator);
        FUZZ_CHECK(withinPlace(S, p, q, lastPlace(S, decimals)), what + " value " + text);
    };
    const std::string &count = v.text(ResultField::count);
    const std::string &x1 = v.text(ResultField::x1), &x2 = v.text(ResultField::x2);
    if (count == "eine") {
        const Decimal D = det(a, d, c, b);
        near(x1, det(u, d, w, b), D, 3);
        near(x2, det(a, w, c, u), D, 3);
    } else if (count == "unendlich") {
        if (x1 != "beliebig")
            near(x1, !a.isZero() ? u : w, !a.isZero() ? a : c, 2);
        const std::size_t joint = x2.find("- ");
        if (joint != std::string::npos && x2.ends_with("x1")) {
            const bool first = !b.isZero();
            near(x2.substr(0, joint), first ? u : w, first ? b : d, 2);
            near(x2.substr(joint + 2, x2.size() - joint - 4), first ? a : c, first ? b : d, 2);
        }
    }
}

// Every line of the working that states a quotient holds: "x1 = D1 / D = P / Q = S" or "u / b =
// P / Q ≈ S". P and Q are the exact numbers ("=") or rounded to 15 digits ("≈"), S is exactly
// P ÷ Q ("=") or differs from it by at most one unit of its last kept place ("≈").
void checkWorking(const std::array<Decimal, 6> &t, const std::vector<std::string> &lines,
    char separator, const std::string &what)
{
    const auto in
        = [&](char name) -> const Decimal & { return t[std::string_view("abucdv").find(name)]; };
    auto det = [&](const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s) {
        const Scaled y = times(scaled(r), scaled(s));
        return decimalOf(plus(times(scaled(p), scaled(q)), { -y.n, y.e }));
    };
    const Decimal D = det(in('a'), in('d'), in('c'), in('b'));
    const Decimal D1 = det(in('u'), in('d'), in('v'), in('b'));
    const Decimal D2 = det(in('a'), in('v'), in('c'), in('u'));
    auto number = [&](std::string text) {
        if (text.size() > 2 && text.front() == '(' && text.back() == ')')
            text = text.substr(1, text.size() - 2);
        return textExact(text, separator);
    };
    const Decimal one = decimalFromDigits(false, "1", "", 0);
    int overflows = 0;
    for (const auto &[start, value] : { std::pair { "D = a·d − c·b = ", &D },
             std::pair { "D1 = u·d − v·b = ", &D1 }, std::pair { "D2 = a·v − c·u = ", &D2 } }) {
        // "D = a·d − c·b = 5·1 − 2·1 = 3": the value exactly after "=", within one unit of its
        // 15th digit and not exactly after "≈".
        for (const std::string &line : lines) {
            if (!line.starts_with(start))
                continue;
            const std::size_t equal = line.rfind(" = "), approx = line.rfind(" ≈ ");
            const bool exactly = approx == std::string::npos || equal > approx;
            const Decimal shown = number(line.substr(exactly ? equal + 3 : approx + 5));
            if (exactly)
                FUZZ_CHECK(shown == *value, what + " line " + line);
            else
                FUZZ_CHECK(
                    !(shown == *value) && withinPlace(shown, *value, one, leading(*value) - 14),
                    what + " line " + line);
        }
    }
    for (const std::string &line : lines) {
        std::optional<std::pair<Decimal, Decimal>> exact;
        std::string rest;
        bool typed = false;
        for (const auto &[formula, p, q] :
            { std::tuple { "x1 = D1 / D", &D1, &D }, std::tuple { "x2 = D2 / D", &D2, &D } })
            if (line.starts_with(formula)) {
                exact = { *p, *q };
                rest = line.substr(std::string_view(formula).size());
            }
        if (!exact && line.size() > 5 && line[1] == ' ' && line[2] == '/' && line[3] == ' '
            && std::string_view("abucdv").find(line[0]) != std::string_view::npos
            && std::string_view("abucdv").find(line[4]) != std::string_view::npos) {
            exact = { in(line[0]), in(line[4]) };
            rest = line.substr(5);
            typed = true;
        }
        if (line.starts_with("x1 = u / a") || line.starts_with("x1 = v / c")) {
            exact = { in(line[5]), in(line[9]) };
            rest = line.substr(10);
            typed = true;
        }
        if (!exact)
            continue;
        const auto &[p, q] = *exact;
        // rest: " = P / Q = S" with either sign "=" or "≈" at each end, the exact value E of p ÷ q
        // before "≈ S" where it is short (" = P / Q = E ≈ S"), after S a clause where p ÷ q is a
        // tie of S's last place, or instead of S the overflow: " = P / Q = V: zu groß …".
        const std::string eq = " = ", approx = " ≈ ";
        const std::string tooLarge = ": zu groß für ein Ergebnisfeld (höchstens etwa 1"
            + std::string(1, separator) + "797·10³⁰⁸)";
        const bool overflow = rest.ends_with(tooLarge);
        if (overflow) {
            rest.resize(rest.size() - tooLarge.size());
            FUZZ_CHECK(++overflows == 1, what + " line " + line);
        } else {
            FUZZ_CHECK(overflows == 0, what + " line " + line);
        }
        std::string clause;
        if (const std::size_t open = rest.find(" (genau in der Mitte"); open != std::string::npos) {
            clause = rest.substr(open);
            rest.resize(open);
        }
        const bool firstExact = rest.starts_with(eq);
        FUZZ_CHECK(firstExact || rest.starts_with(approx), what + " line " + line);
        rest = rest.substr(firstExact ? eq.size() : approx.size());
        const std::size_t slash = rest.find(" / ");
        FUZZ_CHECK(slash != std::string::npos, what + " line " + line);
        std::size_t afterQ = std::min(rest.find(eq, slash), rest.find(approx, slash));
        FUZZ_CHECK(afterQ != std::string::npos, what + " line " + line);
        const Decimal P = number(rest.substr(0, slash));
        const Decimal Q = number(rest.substr(slash + 3, afterQ - slash - 3));
        std::string tail = rest.substr(afterQ);
        // The numbers put in: exact where "=" says so (always for typed numbers), otherwise within
        // one unit of their 15th digit.
        for (const auto &[shown, value] : { std::pair { &P, &p }, std::pair { &Q, &q } }) {
            if (firstExact || typed)
                FUZZ_CHECK(*shown == *value, what + " line " + line);
            else
                FUZZ_CHECK(value->isZero() ? shown->isZero()
                                           : withinPlace(*shown, *value, one, leading(*value) - 14),
                    what + " line " + line);
        }
        // The exact value, a decimal of at most 12 digits or a fraction n/m of at most 6 digits
        // each, only after numbers shown exactly.
        if (tail.starts_with(eq) && tail.find(approx) != std::string::npos) {
            FUZZ_CHECK(firstExact || typed, what + " line " + line);
            const std::size_t end = tail.find(approx);
            const std::string E = tail.substr(eq.size(), end - eq.size());
            if (const std::size_t bar = E.find('/'); bar != std::string::npos) {
                const Decimal n = number(E.substr(0, bar)), m = number(E.substr(bar + 1));
                const Scaled nq = times(scaled(n), scaled(q)), mp = times(scaled(m), scaled(p));
                FUZZ_CHECK(n.significandDigits().size() + std::max<std::int64_t>(n.exponent, 0) <= 6
                        && m.significandDigits().size() + std::max<std::int64_t>(m.exponent, 0) <= 6
                        && !m.negative && plus(nq, { -mp.n, mp.e }).n == 0,
                    what + " line " + line);
            } else {
                const Decimal value = number(E);
                FUZZ_CHECK(value.significandDigits().size() <= 12 && isQuotient(value, p, q),
                    what + " line " + line);
            }
            tail = tail.substr(end);
        }
        const bool lastExact = tail.starts_with(eq);
        FUZZ_CHECK(lastExact || tail.starts_with(approx), what + " line " + line);
        const Decimal S = number(tail.substr(lastExact ? eq.size() : approx.size()));
        if (overflow) {
            // The value beyond the double range, exactly or to 15 digits.
            FUZZ_CHECK(leading(S) >= 308
                    && (lastExact ? isQuotient(S, p, q) : withinPlace(S, p, q, leading(S) - 14)),
                what + " line " + line);
            continue;
        }
        // S's last place: three decimals for a solution, two for a quotient of a singular system.
        const bool solution = line.starts_with("x1 = D1") || line.starts_with("x2 = D2");
        const std::int64_t k = lastPlace(S, solution ? 3 : 2);
        if (lastExact)
            FUZZ_CHECK(isQuotient(S, p, q), what + " line " + line);
        else
            FUZZ_CHECK(!isQuotient(S, p, q) && withinPlace(S, p, q, k), what + " line " + line);
        // A tie of that place says so, and which way it went: to the even digit, or to the side
        // of S.
        const Scaled gap = plus(times(scaled(S), scaled(q)), { -scaled(p).n, p.exponent });
        Scaled half = scaled(q);
        half.n *= 5;
        half.e += k - 1;
        const bool tie
            = !lastExact && (plus(gap, half).n == 0 || plus(gap, { -half.n, half.e }).n == 0);
        FUZZ_CHECK(tie != clause.empty(), what + " line " + line);
        if (tie) {
            // S's digit at 10^k: 0 above its last significant digit.
            const std::string digits = S.significandDigits();
            const bool even = S.exponent > k || (digits.back() - '0') % 2 == 0;
            const bool up = (gap.n > 0) != q.negative;
            FUZZ_CHECK((even && clause == " (genau in der Mitte: zur geraden Ziffer gerundet)")
                    || clause
                        == (up ? " (genau in der Mitte; gespeichert knapp darüber, daher "
                                 "aufgerundet)"
                               : " (genau in der Mitte; gespeichert knapp darunter, daher "
                                 "abgerundet)"),
                what + " line " + line);
        }
    }
}

// Equation 2 as the text of c times equation 1, exactly, when a, b, u and c are numbers whose
// products the reader takes back exactly (none vanishes or overflows). Such a system has no
// solution when equation 1 reads 0 = w with w ≠ 0, and infinitely many otherwise; never one.
void checkMultiple(const EntryTexts &texts)
{
    const std::optional<Decimal> a = exactValue(texts.a), b = exactValue(texts.b),
                                 u = exactValue(texts.u), k = exactValue(texts.c);
    if (!a || !b || !u || !k)
        return;
    const Scaled factor = scaled(*k);
    std::array<std::string, 3> multiples;
    const Decimal *const equation1[] = { &*a, &*b, &*u };
    for (std::size_t i = 0; i < 3; ++i) {
        const Decimal product = decimalOf(times(scaled(*equation1[i]), factor));
        multiples[i] = decimalText(product);
        const std::optional<Decimal> read = exactValue(multiples[i]);
        if (!read || !(*read == product))
            return;
    }
    const EntryTexts system { texts.a, texts.b, texts.u, multiples[0], multiples[1], multiples[2] };
    Click c;
    click(system, ',', c);
    const std::string what = "multiple: " + describe(system, ',', c);
    FUZZ_CHECK(c.ending == Ending::Verdict || c.ending == Ending::Overflow, what);
    if (c.ending != Ending::Verdict)
        return;
    const std::string &count = c.view.text(ResultField::count);
    const bool contradiction = a->isZero() && b->isZero() && !u->isZero();
    FUZZ_CHECK(count == (contradiction ? "keine" : "unendlich"), what);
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
            // The solution of the stored system where the shown values are computed from the
            // stored numbers, or the exact solution, each quotient rounded once, where those lay
            // more than one unit off (or the extended D is zero).
            std::string detail;
            Extended bound1 = 0.0, bound2 = 0.0;
            const Solver::Values &s = c.solver.last();
            const Decimal X1 = textExact(v.text(ResultField::x1), separator);
            const Decimal X2 = textExact(v.text(ResultField::x2), separator);
            const std::array<Decimal, 6> typed
                = { *exactValue(texts.a), *exactValue(texts.b), *exactValue(texts.u),
                      *exactValue(texts.c), *exactValue(texts.d), *exactValue(texts.v) };
            const bool extendedDZero
                = Extended(s.a) * Extended(s.d) - Extended(s.c) * Extended(s.b) == 0;
            const bool stored
                = satisfiesBoth(s, textValue(v.text(ResultField::x1), separator),
                      textValue(v.text(ResultField::x2), separator), detail, bound1, bound2)
                && holdsExactly(s, typed, X1, X2, bound1, bound2, extendedDZero, detail);
            FUZZ_CHECK(
                stored || holdsExactly(s, typed, X1, X2, 0.0, 0.0, true, detail), what + detail);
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
    if (c.ending == Ending::TooSmall) {
        const std::optional<Field> expected = firstMalformed(texts, true);
        FUZZ_CHECK(expected && *expected == c.tooSmallField, what);
    }

    Click again;
    click(texts, separator, again);
    FUZZ_CHECK(again.ending == c.ending && again.view.calls == v.calls, what);

    // The working of the click never fails; after a verdict its reason agrees with the verdict,
    // and it ends with the light shown.
    const std::vector<std::string> working = workingLines(c.solver.record());
    FUZZ_CHECK(!working.empty(), what);
    if (c.ending == Ending::Verdict) {
        FUZZ_CHECK(working.back() == (v.green ? "Ampel: grün" : "Ampel: rot"), what);
        const bool contradiction
            = std::any_of(working.begin(), working.end(), [](const std::string &line) {
                  return line.ends_with("es gibt keine Lösung (Widerspruch).");
              });
        FUZZ_CHECK(contradiction == (v.text(ResultField::count) == "keine"), what);
        if (separator == '.' || separator == ',') {
            const std::array<Decimal, 6> typed
                = { *exactValue(texts.a), *exactValue(texts.b), *exactValue(texts.u),
                      *exactValue(texts.c), *exactValue(texts.d), *exactValue(texts.v) };
            checkShownValues(typed, v, separator, what);
            checkWorking(typed, working, separator, what);
        }
    }
    // A result too large for a field: the working names it.
    const SolveRecord &record = c.solver.record();
    if (record.outcome == SolveRecord::Outcome::fault && record.valuesKnown
        && (separator == '.' || separator == ',')) {
        checkWorking(record.typed, working, separator, what);
        FUZZ_CHECK(std::any_of(working.begin(), working.end(),
                       [](const std::string &line) {
                           return line.find(": zu groß für ein Ergebnisfeld") != std::string::npos;
                       }),
            what);
    }

    checkMultiple(texts);
    return 0;
}
