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

// The number a result field shows, read back: an optional "-", digits, optionally the separator
// and digits, optionally "E" with a sign and digits, as formatNumber writes it. Nothing for any
// other text ("beliebig", "---").
std::optional<Decimal> shownValue(std::string_view text, char separator)
{
    bool negative = false;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    std::string integerDigits, fractionDigits;
    bool inFraction = false;
    for (; at < text.size() && text[at] != 'E'; ++at) {
        const char ch = text[at];
        if (ch == separator && !inFraction)
            inFraction = true;
        else if (ch >= '0' && ch <= '9')
            (inFraction ? fractionDigits : integerDigits) += ch;
        else
            return std::nullopt;
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return std::nullopt;
    std::int64_t exponent = 0;
    if (at < text.size()) {
        ++at;
        if (at + 1 >= text.size() || (text[at] != '+' && text[at] != '-'))
            return std::nullopt;
        const bool negativeExponent = text[at++] == '-';
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9' || exponent > 100000)
                return std::nullopt;
            exponent = exponent * 10 + (text[at] - '0');
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    return decimalFromDigits(negative, integerDigits, fractionDigits,
        exponent - static_cast<std::int64_t>(fractionDigits.size()));
}

// True when shown is exactly p ÷ q; q is nonzero.
bool isExactQuotient(const Decimal &shown, const Decimal &p, const Decimal &q)
{
    static const Decimal one = decimalFromDigits(false, "1", {}, 0);
    return productsEqual(shown, q, p, one);
}

// The lines of one working, written part after part.
class WorkingWriter
{
public:
    explicit WorkingWriter(const SolveWorking &working)
        : w(working)
        , field_(working.field)
    {
        if (w.outcome == SolveWorking::Outcome::verdict
            || w.outcome == SolveWorking::Outcome::fault)
            readValues();
    }

    std::vector<std::string> lines() &&
    {
        switch (w.outcome) {
        case SolveWorking::Outcome::none:
            add("Noch nichts berechnet: „Lösung anzeigen“ rechnet das System aus.");
            break;
        case SolveWorking::Outcome::inputError:
            add("Nicht berechnet: der Text in einem Feld ist keine Zahl.");
            errorLines();
            break;
        case SolveWorking::Outcome::fault:
            if (!valuesKnown_) {
                add("Nicht berechnet: eine Zahl ist zu groß für die Rechnung.");
                errorLines();
                break;
            }
            systemAndDeterminants();
            add(D_.isZero() ? singular : unique);
            add({});
            add("Abgebrochen: ein Ergebnis liegt außerhalb des Zahlbereichs des Programms; die "
                "Ergebnisfelder bleiben leer.");
            errorLines();
            break;
        case SolveWorking::Outcome::verdict:
            systemAndDeterminants();
            if (D_.isZero())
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

    // The numbers as typed, exactly, from the reader's own parse: each text read again in the
    // reading order, as the click read it; a number too large names its field.
    void readValues()
    {
        for (const Field field : { Field::a, Field::b, Field::c, Field::d, Field::u, Field::v }) {
            const auto index = static_cast<std::size_t>(field);
            try {
                std::int32_t position = 0;
                (void)readField(field, w.texts[index], position, inputs_[index]);
            } catch (...) {
                field_ = field;
                return;
            }
        }
        D_ = exactDeterminant(in(Field::a), in(Field::d), in(Field::c), in(Field::b));
        D1_ = exactDeterminant(in(Field::u), in(Field::d), in(Field::v), in(Field::b));
        D2_ = exactDeterminant(in(Field::a), in(Field::v), in(Field::c), in(Field::u));
        valuesKnown_ = true;
    }

    const Decimal &in(Field field) const { return inputs_[static_cast<std::size_t>(field)]; }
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
        determinant("D", "a·d − c·b", Field::a, Field::d, Field::c, Field::b, D_);
        determinant("D1", "u·d − v·b", Field::u, Field::d, Field::v, Field::b, D1_);
        determinant("D2", "a·v − c·u", Field::a, Field::v, Field::c, Field::u, D2_);
        add({});
    }

    // "x1 = D1 / D = 3 / 3 = 1": a quotient by its formula, with its numbers, ending in the text
    // shown for it; typed: p and q are typed numbers, shown exactly.
    void quotient(const std::string &formula, const Decimal &p, const Decimal &q, bool typed,
        const std::string &shown)
    {
        std::string line = formula;
        if (typed) {
            line += " = " + number(p) + " / " + factor(q);
        } else {
            const DecimalText top = formatDecimal(p, w.separator, true);
            const DecimalText bottom = formatDecimal(q, w.separator, true);
            line += (top.rounded || bottom.rounded ? " ≈ " : " = ") + top.text + " / "
                + parenthesised(bottom.text);
        }
        const std::optional<Decimal> value = shownValue(shown, w.separator);
        line += value && isExactQuotient(*value, p, q) ? " = " : " ≈ ";
        add(line + shown);
    }

    void uniqueSolution()
    {
        add(unique);
        quotient("x1 = D1 / D", D1_, D_, false, w.x1);
        quotient("x2 = D2 / D", D2_, D_, false, w.x2);
    }

    // The two pieces of a text "<constant>- <factor>x1".
    static std::pair<std::string, std::string> throughX1(const std::string &text)
    {
        const std::size_t joint = text.find("- ");
        if (joint == std::string::npos || text.size() < joint + 4
            || text.compare(text.size() - 2, 2, "x1") != 0)
            return {};
        return { text.substr(0, joint), text.substr(joint + 2, text.size() - joint - 4) };
    }

    void lineThroughX1(Field right, Field divisor, Field coefficient)
    {
        const auto [constant, factorText] = throughX1(w.x2);
        auto name = [](Field field) { return std::string(1, "abucdv"[static_cast<int>(field)]); };
        quotient(name(right) + " / " + name(divisor), in(right), in(divisor), true, constant);
        quotient(name(coefficient) + " / " + name(divisor), in(coefficient), in(divisor), true,
            factorText);
    }

    void classification()
    {
        add(singular);
        const bool a0 = zero(Field::a), b0 = zero(Field::b), u0 = zero(Field::u);
        const bool c0 = zero(Field::c), d0 = zero(Field::d), v0 = zero(Field::v);
        const bool D10 = D1_.isZero(), D20 = D2_.isZero();
        // Rule 1 (b = 0, D1 = D2 = 0 and a·v ≠ u·c) cannot match: D2 = 0 is a·v = u·c.
        const bool rules[] = {
            b0 && d0 && D20 && !a0,
            a0 && b0 && c0 && d0 && (!u0 || !v0),
            (!a0 || !c0) && b0 && d0 && u0 && v0,
            (!b0 || !d0) && a0 && c0 && u0 && v0,
            a0 && b0 && c0 && d0 && u0 && v0,
            D10 && D20 && !b0,
            !D10 || !D20,
        };
        int matched = 0;
        for (int rule = 2; rule <= 8; ++rule) {
            if (!rules[rule - 2])
                continue;
            ++matched;
            switch (rule) {
            case 2:
                add("b = d = 0, D2 = 0 und a ≠ 0: x2 kommt in keiner Gleichung vor, und beide "
                    "Gleichungen sagen dasselbe über x1; x1 = u/a, x2 ist beliebig.");
                quotient("x1 = u / a", in(Field::u), in(Field::a), true, w.x1);
                break;
            case 3:
                add("a = b = c = d = 0, aber u ≠ 0 oder v ≠ 0: alle Koeffizienten sind 0, eine "
                    "rechte Seite nicht; diese Gleichung ist nie erfüllt, es gibt keine Lösung "
                    "(Widerspruch).");
                break;
            case 4:
                add("b = d = 0, u = v = 0 und a ≠ 0 oder c ≠ 0: x2 kommt in keiner Gleichung "
                    "vor, und beide rechten Seiten sind 0; x1 = 0, x2 ist beliebig.");
                break;
            case 5:
                add("a = c = 0, u = v = 0 und b ≠ 0 oder d ≠ 0: x1 kommt in keiner Gleichung "
                    "vor, und beide rechten Seiten sind 0; x1 ist beliebig, x2 = 0.");
                break;
            case 6:
                add("a = b = c = d = u = v = 0: beide Gleichungen lauten 0 = 0 und gelten immer; "
                    "x1 und x2 sind beliebig.");
                break;
            case 7:
                add(c0 && d0 && v0
                        ? "D = D1 = D2 = 0 und b ≠ 0: Gleichung 2 lautet 0 = 0 und gilt immer, es "
                          "bleibt die Gerade von Gleichung 1; x1 ist beliebig, x2 = u/b − "
                          "(a/b)·x1."
                        : "D = D1 = D2 = 0 und b ≠ 0: beide Gleichungen beschreiben dieselbe "
                          "Gerade; x1 ist beliebig, x2 = u/b − (a/b)·x1.");
                lineThroughX1(Field::u, Field::b, Field::a);
                break;
            case 8: {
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
            }
        }
        if (matched > 1)
            add("Beide Fälle treffen zu und sagen dasselbe; die Ergebnisfelder zeigen, was der "
                "zweite schreibt.");
        if (matched > 0)
            return;

        // No rule matched: equation 1 reads 0 = 0, and equation 2 alone decides.
        if (!d0) {
            add("Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es entscheidet Gleichung "
                "2 allein: x1 ist beliebig, x2 = v/d − (c/d)·x1.");
            lineThroughX1(Field::v, Field::d, Field::c);
        } else {
            add("Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es entscheidet Gleichung "
                "2 allein: x1 = v/c, x2 ist beliebig.");
            quotient("x1 = v / c", in(Field::v), in(Field::c), true, w.x1);
        }
    }

    void resultFields()
    {
        add("Lösung für x1: " + w.x1);
        std::string x2 = "Lösung für x2: " + w.x2;
        const auto [constant, factorText] = throughX1(w.x2);
        if (!constant.empty())
            x2 += ", das heißt x2 = " + constant + " − " + parenthesised(factorText) + "·x1";
        add(x2);
        add("Fehlerursache: " + w.cause);
        add("Anzahl der Lösungen: " + w.count);
        add(std::string("Ampel: ") + (w.green ? "grün" : w.red ? "rot" : "aus"));
    }

    void errorLines()
    {
        if (field_)
            add("Feld: " + fieldDescription(*field_));
        std::string sentence = w.message;
        if (!sentence.empty() && sentence.back() != '.')
            sentence += '.';
        add("Meldung: " + sentence);
    }

    const SolveWorking &w;
    std::optional<Field> field_;
    bool valuesKnown_ = false;
    std::array<Decimal, 6> inputs_;
    Decimal D_, D1_, D2_;
    std::vector<std::string> out;
};

} // namespace

std::vector<std::string> workingLines(const SolveWorking &working)
{
    return WorkingWriter(working).lines();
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
