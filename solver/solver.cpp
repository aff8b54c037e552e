// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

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

// True when a shown number lies within one unit of its last kept place of p ÷ q.
bool withinOneUnit(const ShownValue &shown)
{
    return quotientWithin(shown.value, shown.numerator, shown.denominator, lastPlace(shown));
}

// True when all six numbers are whole numbers below 2^31 in magnitude: their doubles are the
// numbers themselves, the extended determinants are exact, and each extended quotient of them,
// stored and rounded, lies within one unit of the exact one without being checked.
bool smallWholeNumbers(const SolveRecord &record)
{
    for (const Decimal &x : record.typed) {
        if (!x.digits.empty() || x.exponent < 0 || x.exponent > 9)
            return false;
        constexpr std::uint64_t limit = std::uint64_t(1) << 31;
        std::uint64_t magnitude = x.small;
        for (std::int64_t i = 0; i < x.exponent && magnitude < limit; ++i)
            magnitude *= 10;
        if (magnitude >= limit)
            return false;
    }
    return true;
}

// The decimal of a whole number.
void assignWhole(Decimal &target, std::int64_t n)
{
    target.digits.clear();
    if (n == 0) {
        target.negative = false;
        target.small = 0;
        target.exponent = 0;
        return;
    }
    assignSmallDecimal(
        target, n < 0, n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n), 0);
}

// The shown number of a text of two decimals, its quotient p ÷ q, and what was rounded: the
// computed value given, or (none) the exact quotient.
ShownValue shownFrom(
    NumberText number, const Decimal &p, const Decimal &q, std::optional<Extended> rounded)
{
    return { std::move(number.text), std::move(number.value), p, q, Decimals::two, !rounded,
        rounded.value_or(Extended()) };
}

// The text of p ÷ q to two decimals, for a divisor whose exact value is not zero: the quotient of
// the stored values, extended until it is rounded, where that lies within one unit of the exact
// quotient; otherwise, and where the stored divisor vanished or the quotient of the stored values
// lies beyond the double range, the exact quotient's hundredths, or, where they lie beyond the
// 64-bit range, the exact quotient rounded once to a double. Throws EOverflow for that beyond the
// double range.
ShownValue quotientValue(
    double p, double q, const Decimal &exactP, const Decimal &exactQ, char separator)
{
    if (q != 0) [[likely]] {
        const Extended quotient = Extended(p) / Extended(q);
        if (!std::isinf(roundToDouble(quotient))) {
            ShownValue shown = shownFrom(
                roundedText(quotient, Decimals::two, separator), exactP, exactQ, quotient);
            if (withinOneUnit(shown))
                return shown;
        }
    }
    if (const std::optional<std::int64_t> hundredths = exactHundredths(exactP, exactQ))
        return shownFrom(
            scaledText(*hundredths, Decimals::two, separator), exactP, exactQ, std::nullopt);
    const double nearest = nearestQuotient(exactP, exactQ);
    return shownFrom(numberText(nearest, separator), exactP, exactQ, Extended(nearest));
}

// The shown number of a text of three decimals, the value rounded to it, and its quotient p ÷ q,
// made in place in target.
const ShownValue &assignShown(std::optional<ShownValue> &target, NumberText number,
    Extended rounded, const Decimal &p, const Decimal &q)
{
    ShownValue &shown = target.emplace();
    shown.text = std::move(number.text);
    shown.value = std::move(number.value);
    shown.numerator = p;
    shown.denominator = q;
    shown.decimals = Decimals::three;
    shown.rounded = rounded;
    return shown;
}

// make() computes the number shown as which; an overflow of it is noted in the record before it
// leaves.
template <class Make> decltype(auto) notingOverflow(SolveRecord &record, Shown which, Make &&make)
{
    try {
        return make();
    } catch (const EOverflow &) {
        record.overflowed = which;
        throw;
    }
}

// One solution p ÷ q of a system whose exact D = q is not zero, to three decimals, into target:
// the computed quotient (extended; nothing when it could not be formed) stored as a double where
// its text lies within one unit of the exact quotient (without a check for small whole numbers,
// checked); the exact quotient rounded once to a double otherwise. stored receives the double.
// Throws EOverflow for a solution beyond the double range.
void solutionValue(std::optional<ShownValue> &target, const std::optional<Extended> &computed,
    bool checked, const Decimal &p, const Decimal &q, char separator, double &stored)
{
    if (computed) [[likely]] {
        const double x = roundToDouble(*computed);
        if (!std::isinf(x)) {
            const ShownValue &shown = assignShown(
                target, roundedText(Extended(x), Decimals::three, separator), Extended(x), p, q);
            if (!checked || withinOneUnit(shown)) {
                stored = x;
                return;
            }
        }
    }
    // Nothing is shown of a solution whose exact quotient overflows.
    target.reset();
    stored = nearestQuotient(p, q);
    assignShown(
        target, roundedText(Extended(stored), Decimals::three, separator), Extended(stored), p, q);
}

// True when a determinant kept its value when stored as a double: a normal double, or zero where
// the extended value is zero (not a value that vanished, became subnormal or overflowed).
bool keptWhenStored(Extended determinant, double stored)
{
    return isNormalDouble(stored) || determinant == 0;
}

// x2 through x1 as "<constant>- <factor>x1", each piece the text of its quotient.
std::string x2ThroughX1(const std::string &constant, const std::string &factor)
{
    return constant + "- " + factor + "x1";
}

// A verdict: what the four result fields say, the light it shows and the order of its writes. The
// count and the cause are of their own types, so that neither can stand in the other's place.
// The order is part of what the window does, since each write shows at once in its field: x1 and
// x2 come first, the light last; the unique solution and rule 7 write the cause before the count,
// every other verdict the count first.
enum class WriteOrder { countFirst, causeFirst };
struct Verdict
{
    std::string x1;
    std::string x2;
    Count count;
    Cause cause;
    Light light;
    WriteOrder order;
};

// Infinitely many solutions, x1 and x2 as given: a number, a quotient's text, "beliebig" or x2
// through x1.
Verdict infinitelyMany(std::string x1, std::string x2, WriteOrder order = WriteOrder::countFirst)
{
    return { .x1 = std::move(x1),
        .x2 = std::move(x2),
        .count = Count::infinitelyMany,
        .cause = Cause::none,
        .light = Light::green,
        .order = order };
}

// No solution: the equations contradict each other.
Verdict noSolutionVerdict()
{
    return { .x1 = none,
        .x2 = none,
        .count = Count::noSolution,
        .cause = Cause::contradiction,
        .light = Light::red,
        .order = WriteOrder::countFirst };
}

void writeVerdict(SolveView &view, const Verdict &verdict)
{
    view.setResultText(ResultField::x1, verdict.x1);
    view.setResultText(ResultField::x2, verdict.x2);
    if (verdict.order == WriteOrder::countFirst) {
        view.setResultText(ResultField::count, text(verdict.count));
        view.setResultText(ResultField::cause, text(verdict.cause));
    } else {
        view.setResultText(ResultField::cause, text(verdict.cause));
        view.setResultText(ResultField::count, text(verdict.count));
    }
    view.setLightVisible(verdict.light, true);
}

// The view of a solve, recording in the record what it is given.
class RecordingView : public SolveView
{
public:
    RecordingView(SolveView &view, SolveRecord &record)
        : view_(view)
        , record_(record)
    { }
    void showResultField(ResultField field) override { view_.showResultField(field); }
    void setResultText(ResultField field, const std::string &text) override
    {
        view_.setResultText(field, text);
        recorded(field) = text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        view_.setLightVisible(light, visible);
        switch (light) {
        case Light::green:
            record_.green = visible;
            return;
        case Light::red:
            record_.red = visible;
            return;
        }
    }

private:
    std::string &recorded(ResultField field)
    {
        switch (field) {
        case ResultField::x1:
            return record_.x1Text;
        case ResultField::x2:
            return record_.x2Text;
        case ResultField::cause:
            return record_.cause;
        case ResultField::count:
            return record_.count;
        }
        __builtin_unreachable();
    }

    SolveView &view_;
    SolveRecord &record_;
};

// What a solve computes from the stored numbers: their determinants in extended precision, where
// they never overflow nor vanish; whole: the six numbers are small whole numbers
// (smallWholeNumbers), whose determinants are exact, and D, D1 and D2 those whole numbers.
struct Reading
{
    Extended D1, D, D2;
    bool whole = false;
    std::int64_t D1whole = 0, Dwhole = 0, D2whole = 0;
};

// Reads the six fields in the order a, b, c, d, u, v, each number stored before the next is
// read (the exact numbers into the record), then stores the three determinants as doubles, where
// they may round to zero, to a subnormal or to an infinity. For small whole numbers the extended
// products and differences are exact, and the same whole numbers are formed in 64 bits, more
// cheaply. Throws as readField.
Reading readSystem(const EntryTexts &texts, Solver::Values &stored, SolveRecord &record)
{
    auto at
        = [&](Field field) -> Decimal & { return record.typed[static_cast<std::size_t>(field)]; };
    stored.a = readField(Field::a, texts.a, stored.errorPosition, at(Field::a));
    stored.b = readField(Field::b, texts.b, stored.errorPosition, at(Field::b));
    stored.c = readField(Field::c, texts.c, stored.errorPosition, at(Field::c));
    stored.d = readField(Field::d, texts.d, stored.errorPosition, at(Field::d));
    stored.u = readField(Field::u, texts.u, stored.errorPosition, at(Field::u));
    stored.v = readField(Field::v, texts.v, stored.errorPosition, at(Field::v));
    Reading reading;
    reading.whole = smallWholeNumbers(record);
    if (reading.whole) [[likely]] {
        // Each below 2^31: the products below 2^62, the differences below 2^63, all exact.
        auto n = [](double x) { return static_cast<std::int64_t>(x); };
        reading.D1whole = n(stored.u) * n(stored.d) - n(stored.v) * n(stored.b);
        reading.Dwhole = n(stored.a) * n(stored.d) - n(stored.c) * n(stored.b);
        reading.D2whole = n(stored.a) * n(stored.v) - n(stored.c) * n(stored.u);
        reading.D1 = Extended::fromInteger(reading.D1whole);
        reading.D = Extended::fromInteger(reading.Dwhole);
        reading.D2 = Extended::fromInteger(reading.D2whole);
        // The nearest doubles, ties to even, as the store of the extended values gives them.
        stored.D1 = static_cast<double>(reading.D1whole);
        stored.D = static_cast<double>(reading.Dwhole);
        stored.D2 = static_cast<double>(reading.D2whole);
        return reading;
    }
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

// The unique solution of a system whose D is not zero as typed, computed from the stored
// determinants when all three kept their values, from the extended determinants when one of them
// lost its value in the store, and from the exact ones where the extended D is zero or a computed
// value lies more than one unit off. Throws EOverflow for a solution beyond the double range.
void writeUniqueSolution(const Reading &reading, bool checked, SolveRecord &record,
    Solver::Values &stored, SolveView &view)
{
    std::optional<Extended> x1, x2;
    if (reading.D != 0) [[likely]] {
        const bool kept = keptWhenStored(reading.D1, stored.D1)
            && keptWhenStored(reading.D, stored.D) && keptWhenStored(reading.D2, stored.D2);
        x1 = kept ? Extended(stored.D1) / Extended(stored.D) : reading.D1 / reading.D;
        x2 = kept ? Extended(stored.D2) / Extended(stored.D) : reading.D2 / reading.D;
    }
    notingOverflow(record, Shown::x1, [&] {
        solutionValue(record.x1, x1, checked, record.D1, record.D, record.separator, stored.x1);
    });
    notingOverflow(record, Shown::x2, [&] {
        solutionValue(record.x2, x2, checked, record.D2, record.D, record.separator, stored.x2);
    });
    writeVerdict(view,
        { .x1 = record.x1->text,
            .x2 = record.x2->text,
            .count = Count::one,
            .cause = Cause::none,
            .light = Light::green,
            .order = WriteOrder::causeFirst });
}

// The rules that match a system whose D is zero as typed, in the order of testing, each on its own
// condition on the numbers as typed; the verdict of equation 2 alone where none does. The only
// place the conditions are written.
std::vector<Rule> matchedRules(const SolveRecord &record)
{
    const bool a0 = record.in(Field::a).isZero(), b0 = record.in(Field::b).isZero();
    const bool c0 = record.in(Field::c).isZero(), d0 = record.in(Field::d).isZero();
    const bool u0 = record.in(Field::u).isZero(), v0 = record.in(Field::v).isZero();
    const bool D1zero = record.D1.isZero(), D2zero = record.D2.isZero(); // D2 = 0: a·v = u·c
    std::vector<Rule> rules;
    // Rule 1, b = 0, D1 = D2 = 0, u or v nonzero, a·v ≠ u·c: never matches, since D2 = 0 is
    // a·v = u·c.
    if (b0 && d0 && D2zero && !a0)
        rules.push_back(Rule::two);
    if (a0 && b0 && c0 && d0 && (!u0 || !v0))
        rules.push_back(Rule::three);
    if ((!a0 || !c0) && b0 && d0 && u0 && v0)
        rules.push_back(Rule::four);
    if ((!b0 || !d0) && a0 && c0 && u0 && v0)
        rules.push_back(Rule::five);
    if (a0 && b0 && c0 && d0 && u0 && v0)
        rules.push_back(Rule::six);
    if (D1zero && D2zero && !b0)
        rules.push_back(Rule::seven);
    if (!D1zero || !D2zero)
        rules.push_back(Rule::eight);
    // No rule matched: then b = 0 and all three determinants are zero, which leaves a·d = 0 and
    // u·d = 0 with a·v = u·c, and rules 2, 3 and 6 rule out a ≠ 0 and c = d = 0: equation 1 reads
    // 0 = 0, and equation 2 alone decides.
    if (rules.empty())
        rules.push_back(d0 ? Rule::equation2X1 : Rule::equation2Line);
    return rules;
}

// The verdict of one rule, its quotients computed (into the record) before it is written. Throws
// EOverflow for a quotient beyond the double range.
Verdict verdictOf(Rule rule, SolveRecord &record, Solver::Values &stored)
{
    const char separator = record.separator;
    auto quotient = [&](Shown which, double p, double q, Field exactP, Field exactQ) {
        return notingOverflow(record, which,
            [&] { return quotientValue(p, q, record.in(exactP), record.in(exactQ), separator); });
    };
    switch (rule) {
    case Rule::two:
        record.x1 = quotient(Shown::x1, stored.u, stored.a, Field::u, Field::a);
        return infinitelyMany(record.x1->text, arbitrary);
    case Rule::three:
    case Rule::eight:
        return noSolutionVerdict();
    case Rule::four:
        return infinitelyMany("0", arbitrary);
    case Rule::five:
        return infinitelyMany(arbitrary, "0");
    case Rule::six:
        return infinitelyMany(arbitrary, arbitrary);
    case Rule::seven:
        record.constant = quotient(Shown::constant, stored.u, stored.b, Field::u, Field::b);
        record.factor = quotient(Shown::factor, stored.a, stored.b, Field::a, Field::b);
        stored.Constx2 = record.constant->text;
        stored.Factorx1 = record.factor->text;
        return infinitelyMany(
            arbitrary, x2ThroughX1(stored.Constx2, stored.Factorx1), WriteOrder::causeFirst);
    case Rule::equation2Line:
        record.constant = quotient(Shown::constant, stored.v, stored.d, Field::v, Field::d);
        record.factor = quotient(Shown::factor, stored.c, stored.d, Field::c, Field::d);
        return infinitelyMany(arbitrary, x2ThroughX1(record.constant->text, record.factor->text));
    case Rule::equation2X1:
        record.x1 = quotient(Shown::x1, stored.v, stored.c, Field::v, Field::c);
        return infinitelyMany(record.x1->text, arbitrary);
    }
    __builtin_unreachable();
}

// The verdict of a system whose D is zero as typed: every rule that matches writes its verdict, a
// later one over an earlier one.
void writeSingularVerdict(SolveRecord &record, Solver::Values &stored, SolveView &view)
{
    record.rules = matchedRules(record);
    for (const Rule rule : record.rules)
        writeVerdict(view, verdictOf(rule, record, stored));
}

} // namespace

void Solver::solve(const EntryTexts &texts, char decimalSeparator, SolveView &shown)
{
    // What the click leaves in its record: what it reads, decides and writes, how it ends.
    record_.outcome = SolveRecord::Outcome::none;
    record_.separator = decimalSeparator;
    record_.valuesKnown = false;
    record_.rules.clear();
    for (std::optional<ShownValue> *shownValue :
        { &record_.x1, &record_.x2, &record_.constant, &record_.factor })
        shownValue->reset();
    record_.overflowed.reset();
    for (std::string *text :
        { &record_.x1Text, &record_.x2Text, &record_.cause, &record_.count, &record_.message })
        text->clear();
    record_.green = record_.red = false;
    record_.field.reset();
    RecordingView view(shown, record_);

    for (const auto field :
        { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
        view.showResultField(field);
    view.setLightVisible(Light::green, false);
    view.setLightVisible(Light::red, false);

    try {
        decide(texts, view);
    } catch (...) {
        // No verdict of an earlier click, and no half of this one, may stay on screen.
        for (const auto field :
            { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count })
            view.setResultText(field, std::string());
        noteError();
        throw;
    }
    record_.outcome = SolveRecord::Outcome::verdict;
}

void Solver::noteError()
{
    try {
        throw;
    } catch (const EInputError &error) {
        record_.outcome = SolveRecord::Outcome::inputError;
        record_.message = error.what();
        record_.field = error.field();
    } catch (const EFieldTooSmall &error) {
        record_.outcome = SolveRecord::Outcome::tooSmall;
        record_.message = error.what();
        record_.field = error.field();
    } catch (const EFieldOverflow &error) {
        record_.outcome = error.tooManyDigits() ? SolveRecord::Outcome::tooManyDigits
                                                : SolveRecord::Outcome::tooLarge;
        record_.message = error.what();
        record_.field = error.field();
    } catch (const std::exception &error) {
        record_.outcome = SolveRecord::Outcome::fault;
        record_.message = error.what();
    } catch (...) {
        record_.outcome = SolveRecord::Outcome::fault;
    }
}

void Solver::decide(const EntryTexts &texts, SolveView &view)
{
    const Reading reading = readSystem(texts, last_, record_);
    // Every zero test is made on the numbers as typed: 0.1, 0.2 and 0.3 are no doubles, and a
    // determinant that is zero for them is not for their doubles.
    const auto in = [&](Field field) -> const Decimal & { return record_.in(field); };
    // Small whole numbers have exact extended determinants.
    const bool whole = reading.whole;
    if (whole) [[likely]] {
        assignWhole(record_.D, reading.Dwhole);
        assignWhole(record_.D1, reading.D1whole);
        assignWhole(record_.D2, reading.D2whole);
    } else {
        record_.D = exactDeterminant(in(Field::a), in(Field::d), in(Field::c), in(Field::b));
        record_.D1 = exactDeterminant(in(Field::u), in(Field::d), in(Field::v), in(Field::b));
        record_.D2 = exactDeterminant(in(Field::a), in(Field::v), in(Field::c), in(Field::u));
    }
    record_.valuesKnown = true;
    if (!record_.D.isZero())
        writeUniqueSolution(reading, !whole, record_, last_, view);
    else
        writeSingularVerdict(record_, last_, view);
}

std::int64_t lastPlace(const ShownValue &shown)
{
    const std::int64_t place = shown.decimals == Decimals::three ? -3 : -2;
    return shown.value.isZero() ? place : std::max(place, leadingExponent(shown.value) - 14);
}

bool roundedAHalf(const ShownValue &shown)
{
    return shown.roundedExactly || roundsAHalf(shown.rounded, shown.decimals);
}

bool isExact(const ShownValue &shown)
{
    static const Decimal one = decimalFromDigits(false, "1", {}, 0);
    return productsEqual(shown.value, shown.denominator, shown.numerator, one);
}
