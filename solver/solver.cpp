// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver.h"

#include <exception>
#include <optional>

#include "exact.h"
#include "formatting.h"
#include "rounding.h"

namespace {

const std::string none = "---";
const std::string one = "eine";
const std::string noSolution = "keine";
const std::string infinitely = "unendlich";
const std::string arbitrary = "beliebig";
const std::string contradiction = "Widerspruch";

// The text of p ÷ q to two decimals, for a divisor whose exact value is not zero: the quotient of
// the stored values stays extended until it is rounded. A divisor that vanished when it was stored
// leaves nothing to divide by; the exact quotient takes the place of the extended one then.
std::string quotientText(
    double p, double q, const Decimal &exactP, const Decimal &exactQ, char separator)
{
    if (q != 0) [[likely]]
        return formatRounded(Extended(p) / Extended(q), 100, separator);
    if (const std::optional<std::int64_t> hundredths = exactHundredths(exactP, exactQ))
        return formatScaled(*hundredths, 100, separator);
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
    return formatRounded(x, 1000, separator);
}

// x2 through x1 as "<constant>- <factor>x1", each piece the text of its quotient.
std::string x2ThroughX1(const std::string &constant, const std::string &factor)
{
    return constant + "- " + factor + "x1";
}

// A verdict, written in the order x1, x2, count, cause, then the light.
void writeVerdict(SolveView &view, const std::string &x1, const std::string &x2,
    const std::string &count, const std::string &cause, Light light)
{
    view.setResultText(ResultField::x1, x1);
    view.setResultText(ResultField::x2, x2);
    view.setResultText(ResultField::count, count);
    view.setResultText(ResultField::cause, cause);
    view.setLightVisible(light, true);
}

// A verdict with the cause written before the count: x1, x2, cause, count, then the light. The
// unique solution and rule 7 have always written in this order, the other rules in the one
// above; each write shows at once in its field, so the order is part of what the window does,
// and it is kept.
void writeVerdictCauseFirst(SolveView &view, const std::string &x1, const std::string &x2,
    const std::string &cause, const std::string &count, Light light)
{
    view.setResultText(ResultField::x1, x1);
    view.setResultText(ResultField::x2, x2);
    view.setResultText(ResultField::cause, cause);
    view.setResultText(ResultField::count, count);
    view.setLightVisible(light, true);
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
    // The six numbers, each stored before the next is read, and each exactly as typed.
    Decimal xa, xb, xc, xd, xu, xv;
    a = readField(Field::a, texts.a, errorPosition, xa);
    b = readField(Field::b, texts.b, errorPosition, xb);
    c = readField(Field::c, texts.c, errorPosition, xc);
    d = readField(Field::d, texts.d, errorPosition, xd);
    u = readField(Field::u, texts.u, errorPosition, xu);
    v = readField(Field::v, texts.v, errorPosition, xv);
    const Extended ea = a, eb = b, ec = c, ed = d, eu = u, ev = v;

    // The determinants of the stored numbers, in extended precision, where they never overflow
    // nor vanish. Stored as doubles they may round to zero, to a subnormal or to an infinity.
    const Extended D1x = eu * ed - ev * eb;
    const Extended Dx = ea * ed - ec * eb;
    const Extended D2x = ea * ev - ec * eu;
    D1 = roundToDouble(D1x);
    D = roundToDouble(Dx);
    D2 = roundToDouble(D2x);

    // Every zero test is made on the numbers as typed: 0.1, 0.2 and 0.3 are no doubles, and a
    // determinant that is zero for them is not for their doubles. The values shown are those of
    // the stored numbers.
    if (!productsEqual(xa, xd, xc, xb)) {
        // The unique solution. From stored determinants that kept their values, as ever; when one
        // of them lost its value in the store, from the extended determinants; when even the
        // extended D is zero, from the exact determinants, each quotient rounded once.
        if (Dx != 0) [[likely]] {
            const bool kept
                = keptWhenStored(D1x, D1) && keptWhenStored(Dx, D) && keptWhenStored(D2x, D2);
            x1 = storeDouble(kept ? Extended(D1) / Extended(D) : D1x / Dx);
            x2 = storeDouble(kept ? Extended(D2) / Extended(D) : D2x / Dx);
        } else {
            const ExactSolution exact = exactSolution(xa, xb, xu, xc, xd, xv);
            x1 = exact.x1;
            x2 = exact.x2;
        }
        // Each text is written as soon as it is formed, then the cause before the count.
        view.setResultText(ResultField::x1, solutionText(x1, separator));
        view.setResultText(ResultField::x2, solutionText(x2, separator));
        view.setResultText(ResultField::cause, none);
        view.setResultText(ResultField::count, one);
        view.setLightVisible(Light::green, true);
        return;
    }

    // D = 0: every rule is tested on its own condition; a later match overwrites an earlier one.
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
        writeVerdict(view, x1Text, arbitrary, infinitely, none, Light::green);
    }
    // Rule 3, all four coefficients 0, u or v nonzero: no solution.
    if (rule(a0 && b0 && c0 && d0 && (!u0 || !v0)))
        writeVerdict(view, none, none, noSolution, contradiction, Light::red);
    // Rule 4, a or c nonzero, b = d = u = v = 0: x1 = 0, x2 arbitrary.
    if (rule((!a0 || !c0) && b0 && d0 && u0 && v0))
        writeVerdict(view, "0", arbitrary, infinitely, none, Light::green);
    // Rule 5, b or d nonzero, a = c = u = v = 0: x1 arbitrary, x2 = 0.
    if (rule((!b0 || !d0) && a0 && c0 && u0 && v0))
        writeVerdict(view, arbitrary, "0", infinitely, none, Light::green);
    // Rule 6, everything 0: x1 and x2 arbitrary.
    if (rule(a0 && b0 && c0 && d0 && u0 && v0))
        writeVerdict(view, arbitrary, arbitrary, infinitely, none, Light::green);
    // Rule 7, D1 = D2 = 0, b ≠ 0: x1 arbitrary, x2 = u/b − (a/b)·x1.
    if (rule(D1zero && D2zero && !b0)) {
        Constx2 = quotientText(u, b, xu, xb, separator);
        Factorx1 = quotientText(a, b, xa, xb, separator);
        writeVerdictCauseFirst(
            view, arbitrary, x2ThroughX1(Constx2, Factorx1), none, infinitely, Light::green);
    }
    // Rule 8, D1 or D2 nonzero: no solution.
    if (rule(!D1zero || !D2zero))
        writeVerdict(view, none, none, noSolution, contradiction, Light::red);
    if (matched)
        return;

    // No rule matched: then b = 0 and all three determinants are zero, which leaves a·d = 0 and
    // u·d = 0 with a·v = u·c, and rules 2, 3 and 6 rule out a ≠ 0 and c = d = 0: equation 1 reads
    // 0 = 0, and equation 2 alone decides.
    if (!d0) {
        const std::string x2Text = x2ThroughX1(
            quotientText(v, d, xv, xd, separator), quotientText(c, d, xc, xd, separator));
        writeVerdict(view, arbitrary, x2Text, infinitely, none, Light::green);
    } else {
        const std::string x1Text = quotientText(v, c, xv, xc, separator);
        writeVerdict(view, x1Text, arbitrary, infinitely, none, Light::green);
    }
}
