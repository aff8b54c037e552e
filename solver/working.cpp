// SPDX-License-Identifier: GPL-3.0-or-later

#include "working.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "numbers/formatting.h"
#include "numbers/input_error.h"

namespace {

// The lines of one working, written part after part.
class WorkingWriter
{
public:
    explicit WorkingWriter(const SolveRecord &record)
        : w(record)
    { }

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
        case SolveRecord::Outcome::tooSmall:
            add("Nicht berechnet: eine Zahl ist zu klein für die Rechnung.");
            errorLines();
            break;
        case SolveRecord::Outcome::fault:
            if (!w.valuesKnown) {
                add("Nicht berechnet: ein Fehler beim Lesen der Zahlen.");
                errorLines();
                break;
            }
            systemAndDeterminants();
            add(w.D.isZero() ? singular : unique);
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
        return formatDecimal(value, w.separator, false).text;
    }
    // A typed number as a factor: in parentheses when negative.
    std::string factor(const Decimal &value) const
    {
        const std::string text = number(value);
        return value.negative && !value.isZero() ? "(" + text + ")" : text;
    }
    static std::string parenthesised(const std::string &text)
    {
        return !text.empty() && text.front() == '-' ? "(" + text + ")" : text;
    }

    std::string equation(Field first, Field second, Field right) const
    {
        std::string line = number(in(first)) + "·x1 ";
        const Decimal &b = in(second);
        if (b.negative && !b.isZero()) {
            Decimal magnitude = b;
            magnitude.negative = false;
            line += "− " + number(magnitude);
        } else {
            line += "+ " + number(b);
        }
        return line + "·x2 = " + number(in(right));
    }

    void determinant(const char *name, const char *formula, Field p, Field q, Field r, Field s,
        const Decimal &value)
    {
        const DecimalText text = formatDecimal(value, w.separator, true);
        add(std::string(name) + " = " + formula + " = " + factor(in(p)) + "·" + factor(in(q))
            + " − " + factor(in(r)) + "·" + factor(in(s)) + (text.rounded ? " ≈ " : " = ")
            + text.text);
    }

    void systemAndDeterminants()
    {
        add("Gleichung 1: " + equation(Field::a, Field::b, Field::u));
        add("Gleichung 2: " + equation(Field::c, Field::d, Field::v));
        add({});
        determinant("D", "a·d − c·b", Field::a, Field::d, Field::c, Field::b, w.D);
        determinant("D1", "u·d − v·b", Field::u, Field::d, Field::v, Field::b, w.D1);
        determinant("D2", "a·v − c·u", Field::a, Field::v, Field::c, Field::u, w.D2);
        add({});
    }

    // "x1 = D1 / D = 3 / 3 = 1": a quotient by its formula, with its numbers, ending in the text
    // shown for it, after "=" where that is the quotient itself; typed: the numbers are typed
    // numbers, shown exactly, otherwise computed ones, rounded to 15 digits where they have more.
    void quotient(const std::string &formula, const std::optional<ShownValue> &shown, bool typed)
    {
        if (!shown)
            return;
        std::string line = formula;
        if (typed) {
            line += " = " + number(shown->numerator) + " / " + factor(shown->denominator);
        } else {
            const DecimalText top = formatDecimal(shown->numerator, w.separator, true);
            const DecimalText bottom = formatDecimal(shown->denominator, w.separator, true);
            line += (top.rounded || bottom.rounded ? " ≈ " : " = ") + top.text + " / "
                + parenthesised(bottom.text);
        }
        add(line + (isExact(*shown) ? " = " : " ≈ ") + shown->text);
    }

    void uniqueSolution()
    {
        add(unique);
        quotient("x1 = D1 / D", w.x1, false);
        quotient("x2 = D2 / D", w.x2, false);
    }

    void lineThroughX1(Field right, Field divisor, Field coefficient)
    {
        auto name = [](Field field) { return fieldLetter(field); };
        quotient(name(right) + " / " + name(divisor), w.constant, true);
        quotient(name(coefficient) + " / " + name(divisor), w.factor, true);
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
        __builtin_unreachable();
    }

    // The rules the solve matched, in its order, each with its reason and quotients.
    void classification()
    {
        add(singular);
        const bool a0 = zero(Field::a), b0 = zero(Field::b);
        const bool c0 = zero(Field::c), d0 = zero(Field::d), v0 = zero(Field::v);
        const bool D10 = w.D1.isZero(), D20 = w.D2.isZero();
        for (const Rule rule : w.rules) {
            switch (rule) {
            case Rule::two:
                add("b = d = 0, D2 = 0 und a ≠ 0: x2 kommt in keiner Gleichung vor, und beide "
                    "Gleichungen sagen dasselbe über x1; x1 = u/a, x2 ist beliebig.");
                quotient("x1 = u / a", w.x1, true);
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
                add(c0 && d0 && v0
                        ? "D = D1 = D2 = 0 und b ≠ 0: Gleichung 2 lautet 0 = 0 und gilt immer, es "
                          "bleibt die Gerade von Gleichung 1; x1 ist beliebig, x2 = u/b − "
                          "(a/b)·x1."
                        : "D = D1 = D2 = 0 und b ≠ 0: beide Gleichungen beschreiben dieselbe "
                          "Gerade; x1 ist beliebig, x2 = u/b − (a/b)·x1.");
                lineThroughX1(Field::u, Field::b, Field::a);
                break;
            case Rule::eight: {
                const std::string condition = !D10 && !D20 ? "D = 0, D1 ≠ 0 und D2 ≠ 0"
                    : !D10                                 ? "D = 0 und D1 ≠ 0"
                                                           : "D = 0 und D2 ≠ 0";
                std::string reason = "die Geraden sind parallel";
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
                lineThroughX1(Field::v, Field::d, Field::c);
                break;
            case Rule::equation2X1:
                add("Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es entscheidet "
                    "Gleichung "
                    "2 allein: x1 = v/c, x2 ist beliebig.");
                quotient("x1 = v / c", w.x1, true);
                break;
            }
        }
        if (w.rules.size() > 1)
            add("Beide Fälle treffen zu und sagen dasselbe; die Ergebnisfelder zeigen, was der "
                "zweite schreibt.");
    }

    void resultFields()
    {
        add("Lösung für x1: " + w.x1Text);
        std::string x2 = "Lösung für x2: " + w.x2Text;
        const bool throughX1 = !w.rules.empty()
            && (w.rules.back() == Rule::seven || w.rules.back() == Rule::equation2Line);
        if (throughX1 && w.constant && w.factor)
            x2 += ", das heißt x2 = " + w.constant->text + " − " + parenthesised(w.factor->text)
                + "·x1";
        add(x2);
        add("Fehlerursache: " + w.cause);
        add("Anzahl der Lösungen: " + w.count);
        add(std::string("Ampel: ") + (w.green ? "grün" : w.red ? "rot" : "aus"));
    }

    void errorLines()
    {
        if (w.field)
            add("Feld: " + fieldDescription(*w.field));
        std::string sentence = w.message;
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
    return WorkingWriter(record).lines();
}

DecimalText formatDecimal(const Decimal &value, char separator, bool roundTo15)
{
    if (value.isZero())
        return { "0", false };
    std::string digits = value.significandDigits();
    std::int64_t exponent = value.exponent + static_cast<std::int64_t>(digits.size()) - 1;
    digits.resize(digits.find_last_not_of('0') + 1);
    bool rounded = false;
    if (roundTo15 && digits.size() > 15) {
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
    digits.resize(digits.find_last_not_of('0') + 1);
    const int shownExponent
        = static_cast<int>(std::clamp<std::int64_t>(exponent, INT_MIN / 2, INT_MAX / 2));
    return { generalForm(value.negative, digits, shownExponent, separator), rounded };
}
