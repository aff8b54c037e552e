// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver.h"

#include <exception>
#include <optional>

#include "numbers/exact.h"
#include "numbers/formatting.h"
#include "numbers/rounding.h"

namespace {

const std::string none = "---";
const std::string one = "eine";
const std::string noSolution = "keine";
const std::string infinitely = "unendlich";
const std::string arbitrary = "beliebig";
const std::string contradiction = "Widerspruch";

// What the count field and the cause field of a verdict say. Every value is a case of its text's
// switch (-Wswitch checks it, an error in the presets' builds); there are no others.
enum class Count { one, noSolution, infinitelyMany };
enum class Cause { none, contradiction };

const std::string &text(Count count)
{
    switch (count) {
    case Count::one:
        return one;
    case Count::noSolution:
        return noSolution;
    case Count::infinitelyMany:
        return infinitely;
    }
    __builtin_unreachable();
}

const std::string &text(Cause cause)
{
    switch (cause) {
    case Cause::none:
        return none;
    case Cause::contradiction:
        return contradiction;
    }
    __builtin_unreachable();
}

// The text of p ÷ q to two decimals, for a divisor whose exact value is not zero: the quotient of
// the stored values stays extended until it is rounded. A divisor that vanished when it was stored
// leaves nothing to divide by; the exact quotient takes the place of the extended one then.
std::string quotientText(
    double p, double q, const Decimal &exactP, const Decimal &exactQ, char separator)
{
    if (q != 0) [[likely]]
        return formatRounded(Extended(p) / Extended(q), Decimals::two, separator);
    if (const std::optional<std::int64_t> hundredths = exactHundredths(exactP, exactQ))
        return formatScaled(*hundredths, Decimals::two, separator);
    return formatNumber(nearestQuotient(exactP, exactQ), separator);
}

// True when a determinant kept its value when stored as a double: a normal double, or zero where
// the extended value is zero (not a value that vanished, became subnormal or overflowed).
bool keptWhenStored(Extended determinant, double stored)
{
    return isNormalDouble(stored) || determinant == 0;
}

// The text of a stored solution to three decimals; one too large for three decimals is shown
// itself.
std::string solutionText(double x, char separator)
{
    return formatRounded(x, Decimals::three, separator);
}

// x2 through x1 as "<constant>- <factor>x1", each piece the text of its quotient.
std::string x2ThroughX1(const std::string &constant, const std::string &factor)
{
    return constant + "- " + factor + "x1";
}

// A verdict: what the four result fields say and the light it shows. The count and the cause are
// of their own types, so that neither can stand in the other's place.
struct Verdict
{
    const std::string &x1;
    const std::string &x2;
    Count count;
    Cause cause;
    Light light;
};

// The order in which a verdict's texts are written; x1 and x2 come first, the light last. Each
// write shows at once in its field, so the order is part of what the window does: the unique
// solution and rule 7 write the cause before the count, every other verdict the count first.
enum class WriteOrder { countFirst, causeFirst };

// Infinitely many solutions, x1 and x2 as given: a number, a quotient's text, "beliebig" or x2
// through x1.
Verdict infinitelyMany(const std::string &x1, const std::string &x2)
{
    return { .x1 = x1,
        .x2 = x2,
        .count = Count::infinitelyMany,
        .cause = Cause::none,
        .light = Light::green };
}

// No solution: the equations contradict each other.
const Verdict noSolutionVerdict { .x1 = none,
    .x2 = none,
    .count = Count::noSolution,
    .cause = Cause::contradiction,
    .light = Light::red };

void writeVerdict(SolveView &view, const Verdict &verdict, WriteOrder order)
{
    view.setResultText(ResultField::x1, verdict.x1);
    view.setResultText(ResultField::x2, verdict.x2);
    if (order == WriteOrder::countFirst) {
        view.setResultText(ResultField::count, text(verdict.count));
        view.setResultText(ResultField::cause, text(verdict.cause));
    } else {
        view.setResultText(ResultField::cause, text(verdict.cause));
        view.setResultText(ResultField::count, text(verdict.count));
    }
    view.setLightVisible(verdict.light, true);
}

// The view of a solve, recording for the working what it is given.
class WorkingRecorder : public SolveView
{
public:
    WorkingRecorder(SolveView &view, SolveWorking &working)
        : view_(view)
        , working_(working)
    { }
    void showResultField(ResultField field) override { view_.showResultField(field); }
    void setResultText(ResultField field, const std::string &text) override
    {
        view_.setResultText(field, text);
        std::string *const recorded[]
            = { &working_.x1, &working_.x2, &working_.cause, &working_.count };
        *recorded[static_cast<int>(field)] = text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        view_.setLightVisible(light, visible);
        (light == Light::green ? working_.green : working_.red) = visible;
    }

private:
    SolveView &view_;
    SolveWorking &working_;
};

// What a solve reads: the six numbers exactly as typed, and the determinants of the stored
// numbers in extended precision, where they never overflow nor vanish.
struct Reading
{
    Decimal a, b, u, c, d, v;
    Extended D1, D, D2;
};

// Reads the six fields in the order a, b, c, d, u, v, each number stored before the next is
// read, then stores the three determinants as doubles, where they may round to zero, to a
// subnormal or to an infinity. Throws as readField.
Reading readSystem(const EntryTexts &texts, Solver::Values &stored)
{
    Reading reading;
    stored.a = readField(Field::a, texts.a, stored.errorPosition, reading.a);
    stored.b = readField(Field::b, texts.b, stored.errorPosition, reading.b);
    stored.c = readField(Field::c, texts.c, stored.errorPosition, reading.c);
    stored.d = readField(Field::d, texts.d, stored.errorPosition, reading.d);
    stored.u = readField(Field::u, texts.u, stored.errorPosition, reading.u);
    stored.v = readField(Field::v, texts.v, stored.errorPosition, reading.v);
    const Extended ea = stored.a, eb = stored.b, ec = stored.c;
    const Extended ed = stored.d, eu = stored.u, ev = stored.v;
    reading.D1 = eu * ed - ev * eb;
    reading.D = ea * ed - ec * eb;
    reading.D2 = ea * ev - ec * eu;
    stored.D1 = roundToDouble(reading.D1);
    stored.D = roundToDouble(reading.D);
    stored.D2 = roundToDouble(reading.D2);
    return reading;
}

// The unique solution of a system whose D is not zero as typed: from the stored determinants when
// all three kept their values; when one of them lost its value in the store, from the extended
// determinants; when even the extended D is zero, from the exact determinants, each quotient
// rounded once. Throws EOverflow for a solution beyond the double range.
void writeUniqueSolution(
    const Reading &reading, char separator, Solver::Values &stored, SolveView &view)
{
    if (reading.D != 0) [[likely]] {
        const bool kept = keptWhenStored(reading.D1, stored.D1)
            && keptWhenStored(reading.D, stored.D) && keptWhenStored(reading.D2, stored.D2);
        stored.x1
            = storeDouble(kept ? Extended(stored.D1) / Extended(stored.D) : reading.D1 / reading.D);
        stored.x2
            = storeDouble(kept ? Extended(stored.D2) / Extended(stored.D) : reading.D2 / reading.D);
    } else {
        const ExactSolution exact
            = exactSolution(reading.a, reading.b, reading.u, reading.c, reading.d, reading.v);
        stored.x1 = exact.x1;
        stored.x2 = exact.x2;
    }
    // Both solutions are finite doubles here, whose texts never fault.
    writeVerdict(view,
        { .x1 = solutionText(stored.x1, separator),
            .x2 = solutionText(stored.x2, separator),
            .count = Count::one,
            .cause = Cause::none,
            .light = Light::green },
        WriteOrder::causeFirst);
}

// The verdict of a system whose D is zero as typed: every rule is tested on its own condition on
// the numbers as typed; a later match overwrites an earlier one. Throws EOverflow for a quotient
// beyond the double range.
void writeSingularVerdict(
    const Reading &reading, char separator, Solver::Values &stored, SolveView &view)
{
    const Decimal &xa = reading.a, &xb = reading.b, &xc = reading.c;
    const Decimal &xd = reading.d, &xu = reading.u, &xv = reading.v;
    const double a = stored.a, b = stored.b, c = stored.c, d = stored.d, u = stored.u, v = stored.v;
    const bool D1zero = productsEqual(xu, xd, xv, xb);
    const bool D2zero = productsEqual(xa, xv, xc, xu); // a·v = u·c
    const bool a0 = xa.isZero(), b0 = xb.isZero(), c0 = xc.isZero();
    const bool d0 = xd.isZero(), u0 = xu.isZero(), v0 = xv.isZero();
    bool matched = false;
    auto rule = [&](bool condition) {
        matched = matched || condition;
        return condition;
    };

    // Rule 1, b = 0, D1 = D2 = 0, u or v nonzero, a·v ≠ u·c: never matches, since D2 = 0 is
    // a·v = u·c.
    // Rule 2, b = d = 0, a·v = u·c, a ≠ 0: x1 = u/a, x2 arbitrary.
    if (rule(b0 && d0 && D2zero && !a0)) {
        const std::string x1Text = quotientText(u, a, xu, xa, separator);
        writeVerdict(view, infinitelyMany(x1Text, arbitrary), WriteOrder::countFirst);
    }
    // Rule 3, all four coefficients 0, u or v nonzero: no solution.
    if (rule(a0 && b0 && c0 && d0 && (!u0 || !v0)))
        writeVerdict(view, noSolutionVerdict, WriteOrder::countFirst);
    // Rule 4, a or c nonzero, b = d = u = v = 0: x1 = 0, x2 arbitrary.
    if (rule((!a0 || !c0) && b0 && d0 && u0 && v0))
        writeVerdict(view, infinitelyMany("0", arbitrary), WriteOrder::countFirst);
    // Rule 5, b or d nonzero, a = c = u = v = 0: x1 arbitrary, x2 = 0.
    if (rule((!b0 || !d0) && a0 && c0 && u0 && v0))
        writeVerdict(view, infinitelyMany(arbitrary, "0"), WriteOrder::countFirst);
    // Rule 6, everything 0: x1 and x2 arbitrary.
    if (rule(a0 && b0 && c0 && d0 && u0 && v0))
        writeVerdict(view, infinitelyMany(arbitrary, arbitrary), WriteOrder::countFirst);
    // Rule 7, D1 = D2 = 0, b ≠ 0: x1 arbitrary, x2 = u/b − (a/b)·x1.
    if (rule(D1zero && D2zero && !b0)) {
        stored.Constx2 = quotientText(u, b, xu, xb, separator);
        stored.Factorx1 = quotientText(a, b, xa, xb, separator);
        writeVerdict(view, infinitelyMany(arbitrary, x2ThroughX1(stored.Constx2, stored.Factorx1)),
            WriteOrder::causeFirst);
    }
    // Rule 8, D1 or D2 nonzero: no solution.
    if (rule(!D1zero || !D2zero))
        writeVerdict(view, noSolutionVerdict, WriteOrder::countFirst);
    if (matched)
        return;

    // No rule matched: then b = 0 and all three determinants are zero, which leaves a·d = 0 and
    // u·d = 0 with a·v = u·c, and rules 2, 3 and 6 rule out a ≠ 0 and c = d = 0: equation 1 reads
    // 0 = 0, and equation 2 alone decides.
    if (!d0) {
        const std::string x2Text = x2ThroughX1(
            quotientText(v, d, xv, xd, separator), quotientText(c, d, xc, xd, separator));
        writeVerdict(view, infinitelyMany(arbitrary, x2Text), WriteOrder::countFirst);
    } else {
        const std::string x1Text = quotientText(v, c, xv, xc, separator);
        writeVerdict(view, infinitelyMany(x1Text, arbitrary), WriteOrder::countFirst);
    }
}

} // namespace

void Solver::solve(const EntryTexts &texts, char decimalSeparator, SolveView &shown)
{
    // What the click leaves for its working: the texts, what it writes, how it ends.
    working_ = SolveWorking {};
    working_.separator = decimalSeparator;
    working_.texts = { texts.a, texts.b, texts.u, texts.c, texts.d, texts.v };
    WorkingRecorder view(shown, working_);

    for (const auto field :
        { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
        view.showResultField(field);
    view.setLightVisible(Light::green, false);
    view.setLightVisible(Light::red, false);

    try {
        decide(texts, decimalSeparator, view);
    } catch (...) {
        // No verdict of an earlier click, and no half of this one, may stay on screen.
        for (const auto field :
            { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
            view.setResultText(field, std::string());
        noteError();
        throw;
    }
    working_.outcome = SolveWorking::Outcome::verdict;
}

void Solver::noteError()
{
    try {
        throw;
    } catch (const EInputError &error) {
        working_.outcome = SolveWorking::Outcome::inputError;
        working_.message = error.what();
        working_.field = error.field();
    } catch (const std::exception &error) {
        working_.outcome = SolveWorking::Outcome::fault;
        working_.message = error.what();
    } catch (...) {
        working_.outcome = SolveWorking::Outcome::fault;
    }
}

void Solver::decide(const EntryTexts &texts, char separator, SolveView &view)
{
    const Reading reading = readSystem(texts, last_);
    // Every zero test is made on the numbers as typed: 0.1, 0.2 and 0.3 are no doubles, and a
    // determinant that is zero for them is not for their doubles. The values shown are those of
    // the stored numbers.
    if (!productsEqual(reading.a, reading.d, reading.c, reading.b))
        writeUniqueSolution(reading, separator, last_, view);
    else
        writeSingularVerdict(reading, separator, last_, view);
}
