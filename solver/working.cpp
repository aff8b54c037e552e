// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/working.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "numbers/exact.h"
#include "numbers/formatting.h"
#include "numbers/input_error.h"

namespace {

// A text with a leading hyphen-minus as a board writes it, with the minus sign.
std::string withMinusSign(std::string text)
{
    // Only a hyphen in first place is replaced, by the three-byte UTF-8 minus sign; a text without
    // one, or an empty text, comes back unchanged.
    if (!text.empty() && text.front() == '-')
        text.replace(0, 1, "−");
    return text;
}

bool isOne(const Decimal &value)
{
    // The sign is not looked at, so 1 and −1 both pass; only the form with small 1, no further
    // digits and exponent 0 counts as one.
    return value.small == 1 && value.digits.empty() && value.exponent == 0;
}

Decimal magnitudeOf(Decimal value)
{
    value.negative = false;
    return value;
}

// The lines of one working, written part after part.
class WorkingWriter
{
public:
    explicit WorkingWriter(const SolveRecord &record)
        : w(record)
    { }

    // Callable only on a temporary writer, since it moves the lines out. Each error outcome writes
    // a headline and the field and message. A fault with known values writes the working up to the
    // quotient that overflowed. A verdict writes the full working and then the result fields.
    std::vector<std::string> lines() &&
    {
        switch (w.outcome) {
        case SolveRecord::Outcome::none:
            add("Noch nichts berechnet: „Lösung anzeigen“ rechnet das System aus.");
            break;
        case SolveRecord::Outcome::inputError:
            add("Nicht berechnet: der Text in einem Feld ist keine Zahl.");
            errorLines();
            break;
        case SolveRecord::Outcome::tooLarge:
            add("Nicht berechnet: eine Zahl ist zu groß für die Rechnung.");
            errorLines();
            break;
        case SolveRecord::Outcome::tooManyDigits:
            add("Nicht berechnet: eine Zahl hat zu viele Ziffern für die Rechnung.");
            errorLines();
            break;
        case SolveRecord::Outcome::tooSmall:
            add("Nicht berechnet: eine Zahl ist zu klein für die Rechnung.");
            errorLines();
            break;
        case SolveRecord::Outcome::fault:
            // A fault during reading leaves no numbers to show, so it is reported like a reading
            // error.
            if (!w.valuesKnown) {
                add("Nicht berechnet: ein Fehler beim Lesen der Zahlen.");
                errorLines();
                break;
            }
            systemAndDeterminants();
            // D is tested as the exact determinant of the typed numbers, the same test that chose
            // between the unique solution and the rules.
            if (w.D.isZero())
                classification();
            else
                uniqueSolution();
            add({});
            add("Abgebrochen: ein Ergebnis liegt außerhalb des Zahlbereichs des Programms; die "
                "Ergebnisfelder bleiben leer.");
            errorLines();
            break;
        case SolveRecord::Outcome::verdict:
            systemAndDeterminants();
            if (w.D.isZero())
                classification();
            else
                uniqueSolution();
            add({});
            resultFields();
            break;
        }
        // The writer is a temporary here, so its vector can be moved out instead of copied.
        return std::move(out);
    }

private:
    static constexpr const char *unique = "D ≠ 0: das System hat genau eine Lösung.";
    static constexpr const char *singular
        = "D = 0: das System hat keine oder unendlich viele Lösungen.";

    void add(std::string line) { out.push_back(std::move(line)); }

    const Decimal &in(Field field) const { return w.in(field); }
    bool zero(Field field) const { return in(field).isZero(); }

    // A typed number, exactly.
    std::string number(const Decimal &value) const
    {
        return withMinusSign(formatDecimal(value, w.separator, false).text);
    }
    // A computed number, exactly up to 15 significant digits, rounded to 15 otherwise.
    DecimalText computed(const Decimal &value) const
    {
        DecimalText text = formatDecimal(value, w.separator, true);
        text.text = withMinusSign(std::move(text.text));
        return text;
    }
    // A number's text as a factor: in parentheses when negative.
    static std::string factor(const std::string &text)
    {
        // Tests for the UTF-8 minus sign, so the text must already have passed through
        // withMinusSign: "−2" becomes "(−2)", while "2" stays "2".
        return text.starts_with("−") ? "(" + text + ")" : text;
    }

    // "k·x1" with k written as a board writes a coefficient: "x1" for 1 and "−x1" for −1.
    std::string term(const Decimal &k, const char *unknown) const
    {
        // The magnitude is tested so that both 1 and −1 drop the coefficient: −1 gives "−x1",
        // while 2.5 gives "2,5·x1" when the separator is a comma.
        if (isOne(magnitudeOf(k)))
            return (k.negative ? "−" : "") + std::string(unknown);
        return number(k) + "·" + unknown;
    }

    std::string equation(Field first, Field second, Field right) const
    {
        const Decimal &b = in(second);
        // A negative zero would otherwise print " − 0·x2". The x2 term is then written from the
        // magnitude, so a=2, b=−3, u=5 gives "2·x1 − 3·x2 = 5".
        const bool minus = b.negative && !b.isZero();
        return term(in(first), "x1") + (minus ? " − " : " + ") + term(magnitudeOf(b), "x2") + " = "
            + number(in(right));
    }

    void determinant(const char *name, const char *formula, Field p, Field q, Field r, Field s,
        const Decimal &value)
    {
        // The rounded flag picks "≈" over "=". With a=1, d=4, c=2, b=3 the line reads "D = a·d −
        // c·b = 1·4 − 2·3 = −2".
        const DecimalText text = computed(value);
        auto put = [&](Field field) { return factor(number(in(field))); };
        add(std::string(name) + " = " + formula + " = " + put(p) + "·" + put(q) + " − " + put(r)
            + "·" + put(s) + (text.rounded ? " ≈ " : " = ") + text.text);
    }

    void systemAndDeterminants()
    {
        add("Gleichung 1: " + equation(Field::a, Field::b, Field::u));
        add("Gleichung 2: " + equation(Field::c, Field::d, Field::v));
        add({});
        // The four fields are passed in the order p, q, r, s of p·q − r·s, matching each formula
        // text.
        determinant("D", "a·d − c·b", Field::a, Field::d, Field::c, Field::b, w.D);
        determinant("D1", "u·d − v·b", Field::u, Field::d, Field::v, Field::b, w.D1);
        determinant("D2", "a·v − c·u", Field::a, Field::v, Field::c, Field::u, w.D2);
        add({});
    }

    // The exact value of p ÷ q where it is short: a decimal of at most 12 significant digits,
    // else a fraction in lowest terms of at most 6 digits above and below.
    std::optional<std::string> shortValue(
        const RoundedQuotient &exact, const Decimal &p, const Decimal &q) const
    {
        // The exact decimal is used first when it is short. 1 ÷ 3 has no finite decimal, so the
        // fraction path is tried for it.
        if (exact.exact && exact.value.significandDigits().size() <= 12)
            return number(exact.value);
        if (const std::optional<Fraction> fraction = smallFraction(p, q, 6))
            return std::string(fraction->negative ? "−" : "") + std::to_string(fraction->numerator)
                + "/" + std::to_string(fraction->denominator);
        return std::nullopt;
    }

    // Where p ÷ q lies exactly halfway between the two neighbours of the last place shown: which
    // way the rounding went, and why.
    static std::string halfwayClause(const RoundedQuotient &exact, const ShownValue &shown)
    {
        const Decimal &q = exact.value;
        const std::string digits = q.significandDigits();
        // A clause is written only for an exact nonzero quotient whose last digit is a 5 one place
        // below the last place shown; every other quotient gets no clause.
        if (!exact.exact || q.isZero() || q.exponent != lastPlace(shown) - 1
            || digits.back() != '5')
            return {};
        if (roundedAHalf(shown))
            return " (genau in der Mitte: zur geraden Ziffer gerundet)";
        static const Decimal one = decimalFromDigits(false, "1", {}, 0);
        // The sign of the exact difference between the stored value and the quotient, formed with
        // unit factors, tells on which side of the midpoint the stored double lies.
        const bool up = !exactDeterminant(shown.value, one, q, one).negative;
        return up ? " (genau in der Mitte; gespeichert knapp darüber, daher aufgerundet)"
                  : " (genau in der Mitte; gespeichert knapp darunter, daher abgerundet)";
    }

    // "x1 = D1 / D = 3 / 3 = 1": a quotient p ÷ q by its formula, with its numbers, ending in the
    // text shown for it, after "=" where that is the quotient itself and otherwise after its exact
    // value where that is short, and "≈"; typed: the numbers are typed numbers, shown exactly,
    // otherwise computed ones, rounded to 15 digits where they have more. False when the quotient
    // is the one whose overflow ended the click: its line then names it and the limit.
    bool quotient(const std::string &formula, Shown which, const std::optional<ShownValue> &shown,
        const Decimal &p, const Decimal &q, bool typed)
    {
        // A quotient with no shown value writes nothing, unless it is the one whose overflow ended
        // the click; returning true then lets the following lines continue.
        const bool overflowed = !shown && w.overflowed == which;
        if (!shown && !overflowed)
            return true;
        std::string line = formula;
        bool roundedNumbers = false;
        // Typed operands are written exactly. Computed determinants may be rounded to 15 digits,
        // which already turns the first relation into "≈".
        if (typed) {
            line += " = " + number(p) + " / " + factor(number(q));
        } else {
            const DecimalText top = computed(p), bottom = computed(q);
            roundedNumbers = top.rounded || bottom.rounded;
            line += (roundedNumbers ? " ≈ " : " = ") + top.text + " / " + factor(bottom.text);
        }
        if (overflowed) {
            // The overflowed quotient has no shown text, so its value is written to 15 digits
            // together with the largest number a field can hold.
            const RoundedQuotient value = quotientToDigits(p, q, 15);
            add(line + (value.exact ? " = " : " ≈ ") + number(value.value)
                + ": zu groß für ein Ergebnisfeld (höchstens etwa " + largestNumberText(w.separator)
                + ")");
            return false;
        }
        // When the shown text is the quotient itself, the line simply ends in "=" and that text.
        if (isExact(*shown)) {
            add(line + " = " + withMinusSign(shown->text));
            return true;
        }
        // A tie has at most 16 significant digits: its 5 lies one place after the 15th at most.
        const RoundedQuotient exact = quotientToDigits(p, q, 17);
        // An exact value is inserted only between exactly shown operands, as in "x1 = D1 / D = 1 /
        // 3 = 1/3 ≈ 0,333333333333333". Putting it after rounded operands would claim an equality
        // the line cannot show.
        if (!roundedNumbers) {
            if (const std::optional<std::string> value = shortValue(exact, p, q))
                line += " = " + *value;
        }
        add(line + " ≈ " + withMinusSign(shown->text) + halfwayClause(exact, *shown));
        return true;
    }

    bool uniqueSolution()
    {
        add(unique);
        // The && stops at an overflowed x1, so no x2 line follows the one that ended the click.
        return quotient("x1 = D1 / D", Shown::x1, w.x1, w.D1, w.D, false)
            && quotient("x2 = D2 / D", Shown::x2, w.x2, w.D2, w.D, false);
    }

    bool lineThroughX1(Field right, Field divisor, Field coefficient)
    {
        auto name = [](Field field) { return fieldLetter(field); };
        // For rule seven this writes u/b and then a/b, the constant and the factor of the line. If
        // the constant overflowed, the factor is not written.
        return quotient(name(right) + " / " + name(divisor), Shown::constant, w.constant, in(right),
                   in(divisor), true)
            && quotient(name(coefficient) + " / " + name(divisor), Shown::factor, w.factor,
                in(coefficient), in(divisor), true);
    }

    static std::string fieldLetter(Field field)
    {
        switch (field) {
        case Field::a:
            return "a";
        case Field::b:
            return "b";
        case Field::u:
            return "u";
        case Field::c:
            return "c";
        case Field::d:
            return "d";
        case Field::v:
            return "v";
        }
        // Every one of the six enumerators returns above, so the end is marked as not reachable.
        __builtin_unreachable();
    }

    // The rules the solve matched, in its order, each with its reason and quotients, up to the
    // quotient whose overflow ended the click.
    void classification()
    {
        add(singular);
        // The zero tests use the typed numbers exactly, as the rules themselves do.
        const bool a0 = zero(Field::a), b0 = zero(Field::b);
        const bool c0 = zero(Field::c), d0 = zero(Field::d), v0 = zero(Field::v);
        const bool D10 = w.D1.isZero(), D20 = w.D2.isZero();
        // Rules are written in the order the solve matched them. Any rule that writes a quotient
        // can end the loop when that quotient overflowed.
        for (const Rule rule : w.rules) {
            bool reached = true;
            switch (rule) {
            case Rule::two:
                add("b = d = 0, D2 = 0 und a ≠ 0: x2 kommt in keiner Gleichung vor, und beide "
                    "Gleichungen sagen dasselbe über x1; x1 = u/a, x2 ist beliebig.");
                reached = quotient("x1 = u / a", Shown::x1, w.x1, in(Field::u), in(Field::a), true);
                break;
            case Rule::three:
                add("a = b = c = d = 0, aber u ≠ 0 oder v ≠ 0: alle Koeffizienten sind 0, eine "
                    "rechte Seite nicht; diese Gleichung ist nie erfüllt, es gibt keine Lösung "
                    "(Widerspruch).");
                break;
            case Rule::four:
                add("b = d = 0, u = v = 0 und a ≠ 0 oder c ≠ 0: x2 kommt in keiner Gleichung "
                    "vor, und beide rechten Seiten sind 0; x1 = 0, x2 ist beliebig.");
                break;
            case Rule::five:
                add("a = c = 0, u = v = 0 und b ≠ 0 oder d ≠ 0: x1 kommt in keiner Gleichung "
                    "vor, und beide rechten Seiten sind 0; x1 ist beliebig, x2 = 0.");
                break;
            case Rule::six:
                add("a = b = c = d = u = v = 0: beide Gleichungen lauten 0 = 0 und gelten immer; "
                    "x1 und x2 sind beliebig.");
                break;
            case Rule::seven:
                // When equation 2 has c, d and v all zero, it is described as 0 = 0 instead of as
                // the same line as equation 1.
                add(c0 && d0 && v0
                        ? "D = D1 = D2 = 0 und b ≠ 0: Gleichung 2 lautet 0 = 0 und gilt immer, es "
                          "bleibt die Gerade von Gleichung 1; x1 ist beliebig, x2 = u/b − "
                          "(a/b)·x1."
                        : "D = D1 = D2 = 0 und b ≠ 0: beide Gleichungen beschreiben dieselbe "
                          "Gerade; x1 ist beliebig, x2 = u/b − (a/b)·x1.");
                reached = lineThroughX1(Field::u, Field::b, Field::a);
                break;
            case Rule::eight: {
                // If both D1 and D2 are nonzero, both are named. Otherwise the nonzero one is
                // named, and the third text is taken whenever D1 is zero.
                const std::string condition = !D10 && !D20 ? "D = 0, D1 ≠ 0 und D2 ≠ 0"
                    : !D10                                 ? "D = 0 und D1 ≠ 0"
                                                           : "D = 0 und D2 ≠ 0";
                std::string reason = "die Geraden sind parallel";
                // A first equation with both coefficients zero is named before the second. Only
                // when neither equation has both coefficients zero are the lines called parallel.
                if (a0 && b0)
                    reason
                        = "Gleichung 1 lautet 0 = " + number(in(Field::u)) + " und ist nie erfüllt";
                else if (c0 && d0)
                    reason
                        = "Gleichung 2 lautet 0 = " + number(in(Field::v)) + " und ist nie erfüllt";
                add(condition + ": " + reason + ", es gibt keine Lösung (Widerspruch).");
                break;
            }
            case Rule::equation2Line:
                add("Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es entscheidet "
                    "Gleichung "
                    "2 allein: x1 ist beliebig, x2 = v/d − (c/d)·x1.");
                reached = lineThroughX1(Field::v, Field::d, Field::c);
                break;
            case Rule::equation2X1:
                add("Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es entscheidet "
                    "Gleichung "
                    "2 allein: x1 = v/c, x2 ist beliebig.");
                reached = quotient("x1 = v / c", Shown::x1, w.x1, in(Field::v), in(Field::c), true);
                break;
            }
            // Stops after the line of the overflowed quotient, so nothing after it is claimed.
            if (!reached)
                return;
        }
        // With two matched rules, the result fields come from the second, as the sentence says.
        if (w.rules.size() > 1)
            add("Beide Fälle treffen zu und sagen dasselbe; die Ergebnisfelder zeigen, was der "
                "zweite schreibt.");
    }

    // x2 = constant − factor·x1 as a board writes it: "x2 = −1,5 + 0,5·x1", "x2 = 3 − x1",
    // "x2 = −2·x1", "x2 = 2".
    static std::string lineForm(const ShownValue &constant, const ShownValue &factor)
    {
        std::string line = "x2 = ";
        // Cases: constant 3 with factor 1 gives "x2 = 3 − x1", constant 0 with factor 2 gives "x2
        // = −2·x1", constant −1,5 with factor −0,5 gives "x2 = −1,5 + 0,5·x1", and a zero factor
        // gives "x2 = 2". Both values zero give "x2 = 0".
        const bool noConstant = constant.value.isZero();
        if (!noConstant || factor.value.isZero())
            line += withMinusSign(constant.text);
        if (factor.value.isZero())
            return line;
        // −factor·x1: the sign of the term is the opposite of the factor's.
        const bool plus = factor.value.negative;
        // The shown text still begins with the one-byte hyphen here, since withMinusSign has not
        // been applied to it, so dropping one byte removes the sign.
        std::string slope = factor.text.substr(plus ? 1 : 0);
        // A factor of magnitude 1 is written as "x1", not "1·x1".
        const std::string term = isOne(magnitudeOf(factor.value)) ? "x1" : slope + "·x1";
        if (noConstant)
            return line + (plus ? "" : "−") + term;
        return line + (plus ? " + " : " − ") + term;
    }

    void resultFields()
    {
        add("Lösung für x1: " + w.x1Text);
        std::string x2 = "Lösung für x2: " + w.x2Text;
        // Only the last rule counts, because with two rules the fields show what the second one
        // wrote.
        const bool throughX1 = !w.rules.empty()
            && (w.rules.back() == Rule::seven || w.rules.back() == Rule::equation2Line);
        // The line form needs both values shown; if either is missing, only the field text is
        // written.
        if (throughX1 && w.constant && w.factor)
            x2 += ", das heißt " + lineForm(*w.constant, *w.factor);
        add(x2);
        add("Fehlerursache: " + w.cause);
        add("Anzahl der Lösungen: " + w.count);
        // Green wins over red, and with neither light set the text is "aus".
        add(std::string("Ampel: ") + (w.green ? "grün" : w.red ? "rot" : "aus"));
    }

    void errorLines()
    {
        if (w.field)
            add("Feld: " + fieldDescription(*w.field));
        std::string sentence = w.message;
        // A period is added unless the message already ends in one. An empty message stays empty
        // and gives "Meldung: ".
        if (!sentence.empty() && sentence.back() != '.')
            sentence += '.';
        add("Meldung: " + sentence);
    }

    const SolveRecord &w;
    std::vector<std::string> out;
};

} // namespace

std::vector<std::string> workingLines(const SolveRecord &record)
{
    // A temporary writer is built so that the rvalue-qualified lines() can move its vector out.
    return WorkingWriter(record).lines();
}

DecimalText formatDecimal(const Decimal &value, char separator, bool roundTo15)
{
    if (value.isZero())
        return { "0", false };
    std::string digits = value.significandDigits();
    // The exponent is turned into the place of the leading digit: significand "12345" with
    // exponent −2 is 123,45, giving 4 − 2 = 2.
    std::int64_t exponent = value.exponent + static_cast<std::int64_t>(digits.size()) - 1;
    // Trailing zeros carry no value once the leading place is fixed, so they are dropped before
    // counting digits.
    digits.resize(digits.find_last_not_of('0') + 1);
    bool rounded = false;
    if (roundTo15 && digits.size() > 15) {
        // Only the sixteenth digit decides the rounding, and a 5 or more rounds up. Sixteen nines
        // carry through all fifteen kept digits: a 1 is put in front, the exponent rises by one,
        // and 9,999999999999999 is shown as 10.
        const bool up = digits[15] >= '5';
        digits.resize(15);
        rounded = true;
        if (up) {
            std::size_t at = digits.size();
            while (at > 0 && digits[at - 1] == '9')
                digits[--at] = '0';
            if (at == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[at - 1];
            }
        }
    }
    // A carry can leave trailing zeros, which are stripped again.
    digits.resize(digits.find_last_not_of('0') + 1);
    // The exponent is clamped into half the int range before narrowing, so the int passed on
    // cannot wrap.
    const int shownExponent
        = static_cast<int>(std::clamp<std::int64_t>(exponent, INT_MIN / 2, INT_MAX / 2));
    return { generalForm(value.negative, digits, shownExponent, separator), rounded };
}
