// SPDX-License-Identifier: GPL-3.0-or-later

// The working of a click on "Lösung anzeigen", line by line: the unique solution, every rule that
// can still match, the two pairs that match together, the verdict for equation 1 reading 0 = 0,
// decimals, an input error, faults, and nothing before the first click; and the exact decimals it
// writes.

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdint>

#include "solver/solver.h"
#include "solver/working.h"
#include "tests/support/solve_recorder.h"

namespace {

// Turns the six texts of one row, in the order a, b, u, c, d, v, into the EntryTexts a click
// reads; the list must hold at least six entries, since at() is given indexes 0 to 5.
EntryTexts texts(const QStringList &six)
{
    // Each text goes through toLatin1 to a std::string; the inputs used in this file are plain
    // ASCII (digits, point, comma, minus, e), so they arrive byte for byte.
    auto t = [&](int i) { return six.at(i).toLatin1().toStdString(); };
    return EntryTexts { t(0), t(1), t(2), t(3), t(4), t(5) };
}

// workingLines yields std::string lines; fromStdString decodes them as UTF-8, so lines holding
// "·", "≠", "−" or "≈" compare equal to the QString literals of the expected rows.
QStringList qt(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

// The lines that end every verdict: the four result fields and the light.
QStringList shown(const QString &x1, const QString &x2, const QString &cause, const QString &count,
    const QString &light)
{
    // The first, empty entry is the blank line that separates the working from the result block.
    // Each verdict row appends these six lines after its working.
    return { "", "Lösung für x1: " + x1, "Lösung für x2: " + x2, "Fehlerursache: " + cause,
        "Anzahl der Lösungen: " + count, "Ampel: " + light };
}

// Lines shared by many rows, kept once so a change of wording touches one place; the anonymous
// namespace keeps them local to this file.
const QString singular = "D = 0: das System hat keine oder unendlich viele Lösungen.";
const QString unique = "D ≠ 0: das System hat genau eine Lösung.";
// Expected last line of the working when two rules match at once, as in the rows "rules 2 and 4"
// and "rules 5 and 7"; it follows the lines of both rules.
const QString bothRules = "Beide Fälle treffen zu und sagen dasselbe; die Ergebnisfelder zeigen, "
                          "was der zweite schreibt.";
const QString sameLine = "D = D1 = D2 = 0 und b ≠ 0: beide Gleichungen beschreiben dieselbe "
                         "Gerade; x1 ist beliebig, x2 = u/b − (a/b)·x1.";
const QString rule5 = "a = c = 0, u = v = 0 und b ≠ 0 oder d ≠ 0: x1 kommt in keiner Gleichung "
                      "vor, und beide rechten Seiten sind 0; x1 ist beliebig, x2 = 0.";
const QString rule4 = "b = d = 0, u = v = 0 und a ≠ 0 oder c ≠ 0: x2 kommt in keiner Gleichung "
                      "vor, und beide rechten Seiten sind 0; x1 = 0, x2 ist beliebig.";
const QString rule2 = "b = d = 0, D2 = 0 und a ≠ 0: x2 kommt in keiner Gleichung vor, und beide "
                      "Gleichungen sagen dasselbe über x1; x1 = u/a, x2 ist beliebig.";
const QString tooLargeForAField = "zu groß für ein Ergebnisfeld (höchstens etwa 1,797·10³⁰⁸)";
const QString aborted = "Abgebrochen: ein Ergebnis liegt außerhalb des Zahlbereichs des Programms; "
                        "die Ergebnisfelder bleiben leer.";
// Ends in a colon and a space: rows append the rest of the reason, which depends on whether d or
// only c is nonzero.
const QString equation1Empty = "Gleichung 1 lautet 0 = 0 und gilt für alle x1 und x2; es "
                               "entscheidet Gleichung 2 allein: ";

} // namespace

// Qt Test class: every private slot runs as a test function, and a slot ending in _data supplies
// the rows for the slot of the same name.
class TestWorking : public QObject
{
    Q_OBJECT

private slots:
    // Supplies the rows for lines(): the six inputs and the complete expected working of one
    // click.
    void lines_data();
    void lines();
    void freshForEveryClick();
    void reasonAgreesWithTheVerdict();
    void beforeTheFirstSolve();
    void decimalSeparatorOfTheResults();
    // Supplies the rows for formatDecimal(): a decimal given by sign, digits and exponent, with
    // its exact and its 15-digit text.
    void formatDecimal_data();
    void formatDecimal();
};

// Rows run from unique solutions through exact values at their limits, rounding ties and long
// determinants, to the singular rules 2 to 8, two rules matching together, equation 1 reading 0 =
// 0, values that differ between the exact and the stored numbers, input errors and overflows.
void TestWorking::lines_data()
{
    QTest::addColumn<QStringList>("inputs"); // a, b, u, c, d, v as the window shows them
    // The whole working of the click, compared as a list, so an extra, missing or reordered line
    // fails the row.
    QTest::addColumn<QStringList>("lines");

    // Helper for one row; the values are streamed in the order the columns were added, inputs
    // before lines.
    auto row = [](const char *tag, const QStringList &in, const QStringList &lines) {
        QTest::newRow(tag) << in << lines;
    };

    // D = 5·1 − 2·1 = 3, D1 = 7·1 − 4·1 = 3, D2 = 5·4 − 2·7 = 6, so x1 = 3/3 = 1 and x2 = 6/3 = 2;
    // a coefficient 1 is written as its unknown alone ("x2").
    row("initial system", { "5", "1", "7", "2", "1", "4" },
        QStringList { "Gleichung 1: 5·x1 + x2 = 7", "Gleichung 2: 2·x1 + x2 = 4", "",
            "D = a·d − c·b = 5·1 − 2·1 = 3", "D1 = u·d − v·b = 7·1 − 4·1 = 3",
            "D2 = a·v − c·u = 5·4 − 2·7 = 6", "", unique, "x1 = D1 / D = 3 / 3 = 1",
            "x2 = D2 / D = 6 / 3 = 2" }
            + shown("1", "2", "---", "eine", "grün"));
    // Negative numbers with the minus sign, in parentheses as factors and divisors (the result
    // fields keep theirs); a coefficient 1 written as its unknown alone.
    row("D negative", { "1", "2", "3", "4", "5", "6" },
        QStringList { "Gleichung 1: x1 + 2·x2 = 3", "Gleichung 2: 4·x1 + 5·x2 = 6", "",
            "D = a·d − c·b = 1·5 − 4·2 = −3", "D1 = u·d − v·b = 3·5 − 6·2 = 3",
            "D2 = a·v − c·u = 1·6 − 4·3 = −6", "", unique, "x1 = D1 / D = 3 / (−3) = −1",
            "x2 = D2 / D = −6 / (−3) = 2" }
            + shown("-1", "2", "---", "eine", "grün"));
    // D = 9, D1 = D2 = 3, so both quotients are 3/9; the working shows the lowest terms 1/3 and
    // then the value rounded to three decimals, 0,333, which is also what the result fields show.
    row("thirds", { "3", "0", "1", "0", "3", "1" },
        QStringList { "Gleichung 1: 3·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + 3·x2 = 1", "",
            "D = a·d − c·b = 3·3 − 0·0 = 9", "D1 = u·d − v·b = 1·3 − 1·0 = 3",
            "D2 = a·v − c·u = 3·1 − 0·1 = 3", "", unique, "x1 = D1 / D = 3 / 9 = 1/3 ≈ 0,333",
            "x2 = D2 / D = 3 / 9 = 1/3 ≈ 0,333" }
            + shown("0,333", "0,333", "---", "eine", "grün"));
    // Before a rounding the exact value where it is short: a fraction in lowest terms.
    row("minus a third", { "1", "2", "3", "4", "5", "7" },
        QStringList { "Gleichung 1: x1 + 2·x2 = 3", "Gleichung 2: 4·x1 + 5·x2 = 7", "",
            "D = a·d − c·b = 1·5 − 4·2 = −3", "D1 = u·d − v·b = 3·5 − 7·2 = 1",
            "D2 = a·v − c·u = 1·7 − 4·3 = −5", "", unique, "x1 = D1 / D = 1 / (−3) = −1/3 ≈ −0,333",
            "x2 = D2 / D = −5 / (−3) = 5/3 ≈ 1,667" }
            + shown("-0,333", "1,667", "---", "eine", "grün"));
    // D = 2,5·4 − 3·(−1,2) = 10 + 3,6 = 13,6 and D1 = 0,7·4 − (−5)·(−1,2) = 2,8 − 6 = −3,2, so x1
    // = −32/136 = −4/17 and x2 = −146/136 = −73/68. The typed "-" becomes "−" in the working,
    // while the result fields keep "-".
    row("decimals, fractions in lowest terms", { "2.5", "-1.2", "0.7", "3", "4", "-5" },
        QStringList { "Gleichung 1: 2,5·x1 − 1,2·x2 = 0,7", "Gleichung 2: 3·x1 + 4·x2 = −5", "",
            "D = a·d − c·b = 2,5·4 − 3·(−1,2) = 13,6",
            "D1 = u·d − v·b = 0,7·4 − (−5)·(−1,2) = −3,2",
            "D2 = a·v − c·u = 2,5·(−5) − 3·0,7 = −14,6", "", unique,
            "x1 = D1 / D = −3,2 / 13,6 = −4/17 ≈ −0,235",
            "x2 = D2 / D = −14,6 / 13,6 = −73/68 ≈ −1,074" }
            + shown("-0,235", "-1,074", "---", "eine", "grün"));
    // A decimal of 12 significant digits is short, one of 13 is not (nor its fraction); a
    // fraction of six digits above and below is, one of seven below is not.
    row("exact values up to their limits",
        { "1", "0", "0.123456789012", "0", "1", "0.1234567890123" },
        QStringList { "Gleichung 1: x1 + 0·x2 = 0,123456789012",
            "Gleichung 2: 0·x1 + x2 = 0,1234567890123", "", "D = a·d − c·b = 1·1 − 0·0 = 1",
            "D1 = u·d − v·b = 0,123456789012·1 − 0,1234567890123·0 = 0,123456789012",
            "D2 = a·v − c·u = 1·0,1234567890123 − 0·0,123456789012 = 0,1234567890123", "", unique,
            "x1 = D1 / D = 0,123456789012 / 1 = 0,123456789012 ≈ 0,123",
            "x2 = D2 / D = 0,1234567890123 / 1 ≈ 0,123" }
            + shown("0,123", "0,123", "---", "eine", "grün"));
    // D = 999999·1234567 = 1234565765433; x1 reduces to 1/999999 (six digits below, shown), while
    // x2 = 999999/1234565765433 reduces to 1/1234567, whose seven-digit denominator is too long,
    // so only the rounded 0 appears.
    row("fractions up to their limits", { "999999", "0", "1", "0", "1234567", "1" },
        QStringList { "Gleichung 1: 999999·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + 1234567·x2 = 1", "",
            "D = a·d − c·b = 999999·1234567 − 0·0 = 1234565765433",
            "D1 = u·d − v·b = 1·1234567 − 1·0 = 1234567",
            "D2 = a·v − c·u = 999999·1 − 0·1 = 999999", "", unique,
            "x1 = D1 / D = 1234567 / 1234565765433 = 1/999999 ≈ 0",
            "x2 = D2 / D = 999999 / 1234565765433 ≈ 0" }
            + shown("0", "0", "---", "eine", "grün"));
    // Ties: the exact value lies halfway between two neighbours of the last place shown. 1/16 is a
    // double, and goes to the even digit; the doubles of 1.0005 and 0.0025 lie just below and just
    // above the half, and take their side of it.
    row("ties: to even, and below the half", { "1", "0", "0.0625", "0", "1", "1.0005" },
        QStringList { "Gleichung 1: x1 + 0·x2 = 0,0625", "Gleichung 2: 0·x1 + x2 = 1,0005", "",
            "D = a·d − c·b = 1·1 − 0·0 = 1", "D1 = u·d − v·b = 0,0625·1 − 1,0005·0 = 0,0625",
            "D2 = a·v − c·u = 1·1,0005 − 0·0,0625 = 1,0005", "", unique,
            "x1 = D1 / D = 0,0625 / 1 = 0,0625 ≈ 0,062 (genau in der Mitte: zur geraden Ziffer "
            "gerundet)",
            "x2 = D2 / D = 1,0005 / 1 = 1,0005 ≈ 1 (genau in der Mitte; gespeichert knapp "
            "darunter, daher abgerundet)" }
            + shown("0,062", "1", "---", "eine", "grün"));
    // 1/400 = 0,0025 lies exactly halfway between 0,002 and 0,003; the working names the side of
    // the half the stored value falls on, and the result follows it upward.
    row("tie above the half", { "400", "0", "1", "0", "1", "0" },
        QStringList { "Gleichung 1: 400·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + x2 = 0", "",
            "D = a·d − c·b = 400·1 − 0·0 = 400", "D1 = u·d − v·b = 1·1 − 0·0 = 1",
            "D2 = a·v − c·u = 400·0 − 0·1 = 0", "", unique,
            "x1 = D1 / D = 1 / 400 = 0,0025 ≈ 0,003 (genau in der Mitte; gespeichert knapp "
            "darüber, daher aufgerundet)",
            "x2 = D2 / D = 0 / 400 = 0" }
            + shown("0,003", "0", "---", "eine", "grün"));
    // The same magnitude as the row before with the sign flipped: x1 = 1/(−400) = −0,0025 becomes
    // −0,003, so the stored value's side of the half decides, not a rounding toward zero. The
    // negative a is written in parentheses as a factor of D.
    row("negative tie below the half", { "-400", "0", "1", "0", "1", "0" },
        QStringList { "Gleichung 1: −400·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + x2 = 0", "",
            "D = a·d − c·b = (−400)·1 − 0·0 = −400", "D1 = u·d − v·b = 1·1 − 0·0 = 1",
            "D2 = a·v − c·u = (−400)·0 − 0·1 = 0", "", unique,
            "x1 = D1 / D = 1 / (−400) = −0,0025 ≈ −0,003 (genau in der Mitte; gespeichert knapp "
            "darunter, daher abgerundet)",
            "x2 = D2 / D = 0 / (−400) = 0" }
            + shown("-0,003", "0", "---", "eine", "grün"));

    // A determinant of more than 19 digits with zeros inside: its digits are written out in
    // chunks of 19, each but the first with its leading zeros (11 if they were lost, not ≈ 1E+22).
    row("a determinant of 23 digits", { "10000000000000000000001", "0", "1", "0", "1", "1" },
        QStringList { "Gleichung 1: 1,0000000000000000000001E+22·x1 + 0·x2 = 1",
            "Gleichung 2: 0·x1 + x2 = 1", "",
            "D = a·d − c·b = 1,0000000000000000000001E+22·1 − 0·0 ≈ 1E+22",
            "D1 = u·d − v·b = 1·1 − 1·0 = 1",
            "D2 = a·v − c·u = 1,0000000000000000000001E+22·1 − 0·1 ≈ 1E+22", "", unique,
            "x1 = D1 / D ≈ 1 / 1E+22 ≈ 0", "x2 = D2 / D ≈ 1E+22 / 1E+22 = 1" }
            + shown("0", "1", "---", "eine", "grün"));

    // b = d = 0 and D2 = 2·3 − 1·6 = 0 with a = 2 ≠ 0: rule 2 gives x1 = u/a = 6/2 = 3 and leaves
    // x2 free, so the count is "unendlich" with a green light.
    row("rule 2", { "2", "0", "6", "1", "0", "3" },
        QStringList { "Gleichung 1: 2·x1 + 0·x2 = 6", "Gleichung 2: x1 + 0·x2 = 3", "",
            "D = a·d − c·b = 2·0 − 1·0 = 0", "D1 = u·d − v·b = 6·0 − 3·0 = 0",
            "D2 = a·v − c·u = 2·3 − 1·6 = 0", "", singular, rule2, "x1 = u / a = 6 / 2 = 3" }
            + shown("3", "beliebig", "---", "unendlich", "grün"));
    // u/a = 0.125 is shown as 0,12 (times 100, the tie 12.5 rounds to the even 12).
    row("rule 2, a rounded quotient", { "8", "0", "1", "0", "0", "0" },
        QStringList { "Gleichung 1: 8·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 8·0 − 0·0 = 0", "D1 = u·d − v·b = 1·0 − 0·0 = 0",
            "D2 = a·v − c·u = 8·0 − 0·1 = 0", "", singular, rule2,
            "x1 = u / a = 1 / 8 = 0,125 ≈ 0,12 (genau in der Mitte: zur geraden Ziffer gerundet)" }
            + shown("0,12", "beliebig", "---", "unendlich", "grün"));
    // All four coefficients are 0 but u = 1: rule 3, no solution; both result fields show "---",
    // the cause is "Widerspruch" and the light is red.
    row("rule 3", { "0", "0", "1", "0", "0", "0" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 0·0 − 0·0 = 0", "D1 = u·d − v·b = 1·0 − 0·0 = 0",
            "D2 = a·v − c·u = 0·0 − 0·1 = 0", "", singular,
            "a = b = c = d = 0, aber u ≠ 0 oder v ≠ 0: alle Koeffizienten sind 0, eine rechte "
            "Seite nicht; diese Gleichung ist nie erfüllt, es gibt keine Lösung (Widerspruch)." }
            + shown("---", "---", "Widerspruch", "keine", "rot"));
    // b = d = 0, u = v = 0 and c = 5 ≠ 0: rule 4 fixes x1 = 0 and leaves x2 free; no quotient line
    // follows the rule line.
    row("rule 4", { "0", "0", "0", "5", "0", "0" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 0", "Gleichung 2: 5·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 0·0 − 5·0 = 0", "D1 = u·d − v·b = 0·0 − 0·0 = 0",
            "D2 = a·v − c·u = 0·0 − 5·0 = 0", "", singular, rule4 }
            + shown("0", "beliebig", "---", "unendlich", "grün"));
    // The mirror of rule 4: a = c = 0, u = v = 0 and d = 5 ≠ 0, so x1 is free and x2 = 0.
    row("rule 5", { "0", "0", "0", "0", "5", "0" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 0", "Gleichung 2: 0·x1 + 5·x2 = 0", "",
            "D = a·d − c·b = 0·5 − 0·0 = 0", "D1 = u·d − v·b = 0·5 − 0·0 = 0",
            "D2 = a·v − c·u = 0·0 − 0·0 = 0", "", singular, rule5 }
            + shown("beliebig", "0", "---", "unendlich", "grün"));
    // Every input 0: rule 6, both unknowns free.
    row("rule 6", { "0", "0", "0", "0", "0", "0" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 0", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 0·0 − 0·0 = 0", "D1 = u·d − v·b = 0·0 − 0·0 = 0",
            "D2 = a·v − c·u = 0·0 − 0·0 = 0", "", singular,
            "a = b = c = d = u = v = 0: beide Gleichungen lauten 0 = 0 und gelten immer; x1 und "
            "x2 sind beliebig." }
            + shown("beliebig", "beliebig", "---", "unendlich", "grün"));
    // D = D1 = D2 = 0 with b = 1: rule 7 shows u/b = 3 and a/b = 2; the x2 field gets the short
    // form "3- 2x1" followed by the written form x2 = 3 − 2·x1.
    row("rule 7", { "2", "1", "3", "4", "2", "6" },
        QStringList { "Gleichung 1: 2·x1 + x2 = 3", "Gleichung 2: 4·x1 + 2·x2 = 6", "",
            "D = a·d − c·b = 2·2 − 4·1 = 0", "D1 = u·d − v·b = 3·2 − 6·1 = 0",
            "D2 = a·v − c·u = 2·6 − 4·3 = 0", "", singular, sameLine, "u / b = 3 / 1 = 3",
            "a / b = 2 / 1 = 2" }
            + shown("beliebig", "3- 2x1, das heißt x2 = 3 − 2·x1", "---", "unendlich", "grün"));
    // x2 through x1 as a board writes it: the signs merged, a slope 1 without its factor, no zero
    // term (the result field keeps its own short form, "-1- -1x1").
    row("rule 7 negative", { "1", "-1", "1", "2", "-2", "2" },
        QStringList { "Gleichung 1: x1 − x2 = 1", "Gleichung 2: 2·x1 − 2·x2 = 2", "",
            "D = a·d − c·b = 1·(−2) − 2·(−1) = 0", "D1 = u·d − v·b = 1·(−2) − 2·(−1) = 0",
            "D2 = a·v − c·u = 1·2 − 2·1 = 0", "", singular, sameLine, "u / b = 1 / (−1) = −1",
            "a / b = 1 / (−1) = −1" }
            + shown("beliebig", "-1- -1x1, das heißt x2 = −1 + x1", "---", "unendlich", "grün"));
    // u/b = −3/2 = −1,5 and a/b = −1/2 = −0,5; in the written form, minus a negative slope turns
    // into "+ 0,5·x1", while the short form keeps "-1,5- -0,5x1".
    row("rule 7, a negative slope", { "-1", "2", "-3", "-2", "4", "-6" },
        QStringList { "Gleichung 1: −x1 + 2·x2 = −3", "Gleichung 2: −2·x1 + 4·x2 = −6", "",
            "D = a·d − c·b = (−1)·4 − (−2)·2 = 0", "D1 = u·d − v·b = (−3)·4 − (−6)·2 = 0",
            "D2 = a·v − c·u = (−1)·(−6) − (−2)·(−3) = 0", "", singular, sameLine,
            "u / b = −3 / 2 = −1,5", "a / b = −1 / 2 = −0,5" }
            + shown("beliebig", "-1,5- -0,5x1, das heißt x2 = −1,5 + 0,5·x1", "---", "unendlich",
                "grün"));
    // u = v = 0 gives u/b = 0, so the written form drops the zero term and reads x2 = −2·x1.
    row("rule 7 through the origin", { "2", "1", "0", "4", "2", "0" },
        QStringList { "Gleichung 1: 2·x1 + x2 = 0", "Gleichung 2: 4·x1 + 2·x2 = 0", "",
            "D = a·d − c·b = 2·2 − 4·1 = 0", "D1 = u·d − v·b = 0·2 − 0·1 = 0",
            "D2 = a·v − c·u = 2·0 − 4·0 = 0", "", singular, sameLine, "u / b = 0 / 1 = 0",
            "a / b = 2 / 1 = 2" }
            + shown("beliebig", "0- 2x1, das heißt x2 = −2·x1", "---", "unendlich", "grün"));
    // Equation 2 is 0 times equation 1.
    row("rule 7, equation 2 reads 0 = 0", { "1", "3", "1", "0", "0", "0" },
        QStringList { "Gleichung 1: x1 + 3·x2 = 1", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 1·0 − 0·3 = 0", "D1 = u·d − v·b = 1·0 − 0·3 = 0",
            "D2 = a·v − c·u = 1·0 − 0·1 = 0", "", singular,
            "D = D1 = D2 = 0 und b ≠ 0: Gleichung 2 lautet 0 = 0 und gilt immer, es bleibt die "
            "Gerade von Gleichung 1; x1 ist beliebig, x2 = u/b − (a/b)·x1.",
            "u / b = 1 / 3 = 1/3 ≈ 0,33", "a / b = 1 / 3 = 1/3 ≈ 0,33" }
            + shown("beliebig", "0,33- 0,33x1, das heißt x2 = 0,33 − 0,33·x1", "---", "unendlich",
                "grün"));
    // D = 1·2 − 2·1 = 0, D1 = 1·2 − 3·1 = −1, D2 = 1·3 − 2·1 = 1: rule 8 with both D1 and D2
    // nonzero, the parallel lines.
    row("rule 8 parallel", { "1", "1", "1", "2", "2", "3" },
        QStringList { "Gleichung 1: x1 + x2 = 1", "Gleichung 2: 2·x1 + 2·x2 = 3", "",
            "D = a·d − c·b = 1·2 − 2·1 = 0", "D1 = u·d − v·b = 1·2 − 3·1 = −1",
            "D2 = a·v − c·u = 1·3 − 2·1 = 1", "", singular,
            "D = 0, D1 ≠ 0 und D2 ≠ 0: die Geraden sind parallel, es gibt keine Lösung "
            "(Widerspruch)." }
            + shown("---", "---", "Widerspruch", "keine", "rot"));
    // Here D2 = 0·2 − 0·1 = 0 and only D1 = −1 is nonzero, so the reason names D1 alone.
    row("rule 8, D2 = 0", { "0", "1", "1", "0", "1", "2" },
        QStringList { "Gleichung 1: 0·x1 + x2 = 1", "Gleichung 2: 0·x1 + x2 = 2", "",
            "D = a·d − c·b = 0·1 − 0·1 = 0", "D1 = u·d − v·b = 1·1 − 2·1 = −1",
            "D2 = a·v − c·u = 0·2 − 0·1 = 0", "", singular,
            "D = 0 und D1 ≠ 0: die Geraden sind parallel, es gibt keine Lösung (Widerspruch)." }
            + shown("---", "---", "Widerspruch", "keine", "rot"));
    // a = b = 0 with u = 1 makes equation 1 read 0 = 1; since c and d are not 0, rule 3 does not
    // match and rule 8 names the impossible equation instead of parallel lines.
    row("rule 8, equation 1 reads 0 = 1", { "0", "0", "1", "1", "1", "1" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 1", "Gleichung 2: x1 + x2 = 1", "",
            "D = a·d − c·b = 0·1 − 1·0 = 0", "D1 = u·d − v·b = 1·1 − 1·0 = 1",
            "D2 = a·v − c·u = 0·1 − 1·1 = −1", "", singular,
            "D = 0, D1 ≠ 0 und D2 ≠ 0: Gleichung 1 lautet 0 = 1 und ist nie erfüllt, es gibt "
            "keine Lösung (Widerspruch)." }
            + shown("---", "---", "Widerspruch", "keine", "rot"));

    // Equation 2 reads 0 = v with v = −2, not u = 1.
    row("rule 8, equation 2 reads 0 = −2", { "1", "1", "1", "0", "0", "-2" },
        QStringList { "Gleichung 1: x1 + x2 = 1", "Gleichung 2: 0·x1 + 0·x2 = −2", "",
            "D = a·d − c·b = 1·0 − 0·1 = 0", "D1 = u·d − v·b = 1·0 − (−2)·1 = 2",
            "D2 = a·v − c·u = 1·(−2) − 0·1 = −2", "", singular,
            "D = 0, D1 ≠ 0 und D2 ≠ 0: Gleichung 2 lautet 0 = −2 und ist nie erfüllt, es gibt "
            "keine Lösung (Widerspruch)." }
            + shown("---", "---", "Widerspruch", "keine", "rot"));

    // a = 5 and all else 0 match rule 2 (b = d = 0, D2 = 0, a ≠ 0) and rule 4 (b = d = 0, u = v =
    // 0, a ≠ 0); both lines appear in rule order, and the fields show rule 4's x1 = 0 and a free
    // x2.
    row("rules 2 and 4", { "5", "0", "0", "0", "0", "0" },
        QStringList { "Gleichung 1: 5·x1 + 0·x2 = 0", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 5·0 − 0·0 = 0", "D1 = u·d − v·b = 0·0 − 0·0 = 0",
            "D2 = a·v − c·u = 5·0 − 0·0 = 0", "", singular, rule2, "x1 = u / a = 0 / 5 = 0", rule4,
            bothRules }
            + shown("0", "beliebig", "---", "unendlich", "grün"));
    // b = 2 and d = 3 with all else 0 match rule 5 and rule 7; the fields show rule 7's "0- 0x1",
    // whose written form collapses to x2 = 0.
    row("rules 5 and 7", { "0", "2", "0", "0", "3", "0" },
        QStringList { "Gleichung 1: 0·x1 + 2·x2 = 0", "Gleichung 2: 0·x1 + 3·x2 = 0", "",
            "D = a·d − c·b = 0·3 − 0·2 = 0", "D1 = u·d − v·b = 0·3 − 0·2 = 0",
            "D2 = a·v − c·u = 0·0 − 0·0 = 0", "", singular, rule5, sameLine, "u / b = 0 / 2 = 0",
            "a / b = 0 / 2 = 0", bothRules }
            + shown("beliebig", "0- 0x1, das heißt x2 = 0", "---", "unendlich", "grün"));

    // a = b = u = 0, so equation 2 decides: with d = 1 ≠ 0, x2 = v/d − (c/d)·x1 with v/d = 4 and
    // c/d = 2.
    row("0 = 0 and equation 2", { "0", "0", "0", "2", "1", "4" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 0", "Gleichung 2: 2·x1 + x2 = 4", "",
            "D = a·d − c·b = 0·1 − 2·0 = 0", "D1 = u·d − v·b = 0·1 − 4·0 = 0",
            "D2 = a·v − c·u = 0·4 − 2·0 = 0", "", singular,
            equation1Empty + "x1 ist beliebig, x2 = v/d − (c/d)·x1.", "v / d = 4 / 1 = 4",
            "c / d = 2 / 1 = 2" }
            + shown("beliebig", "4- 2x1, das heißt x2 = 4 − 2·x1", "---", "unendlich", "grün"));
    // As the row before but with d = 0 as well: equation 2 holds x1 only, so x1 = v/c = 4/2 = 2
    // and x2 is free.
    row("0 = 0 and x1 only", { "0", "0", "0", "2", "0", "4" },
        QStringList { "Gleichung 1: 0·x1 + 0·x2 = 0", "Gleichung 2: 2·x1 + 0·x2 = 4", "",
            "D = a·d − c·b = 0·0 − 2·0 = 0", "D1 = u·d − v·b = 0·0 − 4·0 = 0",
            "D2 = a·v − c·u = 0·4 − 2·0 = 0", "", singular,
            equation1Empty + "x1 = v/c, x2 ist beliebig.", "x1 = v / c = 4 / 2 = 2" }
            + shown("2", "beliebig", "---", "unendlich", "grün"));

    // The exact values of the numbers typed: equation 2 is three times equation 1.
    row("decimal multiple", { "0.1", "0.2", "0.3", "0.3", "0.6", "0.9" },
        QStringList { "Gleichung 1: 0,1·x1 + 0,2·x2 = 0,3", "Gleichung 2: 0,3·x1 + 0,6·x2 = 0,9",
            "", "D = a·d − c·b = 0,1·0,6 − 0,3·0,2 = 0", "D1 = u·d − v·b = 0,3·0,6 − 0,9·0,2 = 0",
            "D2 = a·v − c·u = 0,1·0,9 − 0,3·0,3 = 0", "", singular, sameLine,
            "u / b = 0,3 / 0,2 = 1,5", "a / b = 0,1 / 0,2 = 0,5" }
            + shown(
                "beliebig", "1,5- 0,5x1, das heißt x2 = 1,5 − 0,5·x1", "---", "unendlich", "grün"));
    // The two d are one double, so D is zero in the 80-bit arithmetic; exactly it is 1E-16. D1
    // has 16 nines and is rounded to 15 digits.
    row("exact D nonzero, extended D zero", { "1", "1", "1", "1", "1.0000000000000001", "2" },
        QStringList { "Gleichung 1: x1 + x2 = 1", "Gleichung 2: x1 + 1,0000000000000001·x2 = 2", "",
            "D = a·d − c·b = 1·1,0000000000000001 − 1·1 = 1E-16",
            "D1 = u·d − v·b = 1·1,0000000000000001 − 2·1 ≈ −1", "D2 = a·v − c·u = 1·2 − 1·1 = 1",
            "", unique, "x1 = D1 / D ≈ −1 / 1E-16 ≈ −1E+16", "x2 = D2 / D = 1 / 1E-16 = 1E+16" }
            + shown("-1E+16", "1E+16", "---", "eine", "grün"));
    // D = 1·1 − 1·1,00000000000000001 = −1E-17: the first product's exponent, 0, is the larger,
    // the difference keeps the second's, −17. The stored b is 1, so the extended D is zero.
    row("exact D of products 17 decades apart", { "1", "1.00000000000000001", "1", "1", "1", "2" },
        QStringList { "Gleichung 1: x1 + 1,00000000000000001·x2 = 1", "Gleichung 2: x1 + x2 = 2",
            "", "D = a·d − c·b = 1·1 − 1·1,00000000000000001 = −1E-17",
            "D1 = u·d − v·b = 1·1 − 2·1,00000000000000001 ≈ −1", "D2 = a·v − c·u = 1·2 − 1·1 = 1",
            "", unique, "x1 = D1 / D ≈ −1 / (−1E-17) ≈ 1E+17",
            "x2 = D2 / D = 1 / (−1E-17) = −1E+17" }
            + shown("1E+17", "-1E+17", "---", "eine", "grün"));
    // The doubles of these numbers give x1 = 0 and x2 = 2; the exact quotients are shown, and each
    // line holds as written.
    row("nearly singular", { "1", "1", "2", "1", "1.0000000000000002", "2.0000000000000003" },
        QStringList { "Gleichung 1: x1 + x2 = 2",
            "Gleichung 2: x1 + 1,0000000000000002·x2 = 2,0000000000000003", "",
            "D = a·d − c·b = 1·1,0000000000000002 − 1·1 = 2E-16",
            "D1 = u·d − v·b = 2·1,0000000000000002 − 2,0000000000000003·1 = 1E-16",
            "D2 = a·v − c·u = 1·2,0000000000000003 − 1·2 = 3E-16", "", unique,
            "x1 = D1 / D = 1E-16 / 2E-16 = 0,5", "x2 = D2 / D = 3E-16 / 2E-16 = 1,5" }
            + shown("0,5", "1,5", "---", "eine", "grün"));
    // On the typed decimals, D = 0,06000000000000001 − 0,06 = 1E-17 and D1 = 0,18000000000000003 −
    // 0,18 = 3E-17, so x1 = 3; D2 = 0,09 − 0,09 = 0 gives x2 = 0.
    row("nearly singular decimals", { "0.1", "0.2", "0.3", "0.3", "0.6000000000000001", "0.9" },
        QStringList { "Gleichung 1: 0,1·x1 + 0,2·x2 = 0,3",
            "Gleichung 2: 0,3·x1 + 0,6000000000000001·x2 = 0,9", "",
            "D = a·d − c·b = 0,1·0,6000000000000001 − 0,3·0,2 = 1E-17",
            "D1 = u·d − v·b = 0,3·0,6000000000000001 − 0,9·0,2 = 3E-17",
            "D2 = a·v − c·u = 0,1·0,9 − 0,3·0,3 = 0", "", unique, "x1 = D1 / D = 3E-17 / 1E-17 = 3",
            "x2 = D2 / D = 0 / 1E-17 = 0" }
            + shown("3", "0", "---", "eine", "grün"));
    // a has 18 significant digits; D is shown rounded to 15 of them ("≈ 123456789,123457"), and x1
    // = 1/D is below the last shown decimal, so its field reads 0.
    row("many digits", { "123456789.123456789", "0", "1", "0", "1", "0" },
        QStringList { "Gleichung 1: 123456789,123456789·x1 + 0·x2 = 1",
            "Gleichung 2: 0·x1 + x2 = 0", "",
            "D = a·d − c·b = 123456789,123456789·1 − 0·0 ≈ 123456789,123457",
            "D1 = u·d − v·b = 1·1 − 0·0 = 1", "D2 = a·v − c·u = 123456789,123456789·0 − 0·1 = 0",
            "", unique, "x1 = D1 / D ≈ 1 / 123456789,123457 ≈ 0",
            "x2 = D2 / D ≈ 0 / 123456789,123457 = 0" }
            + shown("0", "0", "---", "eine", "grün"));

    // "2,5" in field b is not a number, since inputs take a point whatever separator the results
    // use; the message gives the character's position counting from 1 and wraps the quoted text in
    // the Unicode isolate marks U+2068 and U+2069. No equation lines and no result block follow.
    row("input error", { "5", "2,5", "7", "2", "1", "4" },
        QStringList { "Nicht berechnet: der Text in einem Feld ist keine Zahl.",
            "Feld: Gleichung 1, Koeffizient von x2",
            "Meldung: Gleichung 1, Koeffizient von x2: „\u20682,5\u2069“ ist keine gültige Zahl: "
            "das Zeichen „\u2068,\u2069“ an Stelle 2 wird nicht verstanden. Dezimalzahlen werden "
            "mit einem Punkt "
            "geschrieben, wie in 2.5." });
    // 1e400 exceeds the largest finite double, about 1,797·10³⁰⁸, which the message quotes as the
    // limit of a field.
    row("input beyond the double range", { "5", "1", "7", "2", "1", "1e400" },
        QStringList { "Nicht berechnet: eine Zahl ist zu groß für die Rechnung.",
            "Feld: Gleichung 2, rechte Seite",
            "Meldung: Gleichung 2, rechte Seite: „\u20681e400\u2069“ ist zu groß: ein Feld "
            "nimmt höchstens etwa 1,797·10³⁰⁸ auf." });
    // u and c are both too large; the click reads c first, and its message names c.
    row("u and c too large", { "5", "1", "1e400", "1e400", "1", "4" },
        QStringList { "Nicht berechnet: eine Zahl ist zu groß für die Rechnung.",
            "Feld: Gleichung 2, Koeffizient von x1",
            "Meldung: Gleichung 2, Koeffizient von x1: „\u20681e400\u2069“ ist zu groß: ein Feld "
            "nimmt höchstens etwa 1,797·10³⁰⁸ auf." });
    // "1." followed by 5000 fives is 5001 significant digits, above the limit of 4932; the message
    // quotes only the first 40 characters and an ellipsis.
    const QString fives = "1." + QString(5000, '5');
    row("input of too many digits", { "5", "1", "7", "2", "1", fives },
        QStringList { "Nicht berechnet: eine Zahl hat zu viele Ziffern für die Rechnung.",
            "Feld: Gleichung 2, rechte Seite",
            "Meldung: Gleichung 2, rechte Seite: „\u2068" + fives.left(40)
                + "…\u2069“ hat zu viele Ziffern (5001): ein Feld nimmt höchstens 4932 Ziffern "
                  "auf, führende Nullen nicht gezählt." });
    // 1e-5000 gets its own message, "zu klein", distinct from the too-large one.
    row("input too small", { "1e-5000", "0", "1", "0", "1", "1" },
        QStringList { "Nicht berechnet: eine Zahl ist zu klein für die Rechnung.",
            "Feld: Gleichung 1, Koeffizient von x1",
            "Meldung: Gleichung 1, Koeffizient von x1: „\u20681e-5000\u2069“ ist zu klein für "
            "die Rechnung." });
    // An overflow names the value too large and the limit, after the rule that reached it.
    row("x1 overflows", { "1e-300", "0", "1e300", "0", "1", "0" },
        QStringList { "Gleichung 1: 1E-300·x1 + 0·x2 = 1E+300", "Gleichung 2: 0·x1 + x2 = 0", "",
            "D = a·d − c·b = 1E-300·1 − 0·0 = 1E-300", "D1 = u·d − v·b = 1E+300·1 − 0·0 = 1E+300",
            "D2 = a·v − c·u = 1E-300·0 − 0·1E+300 = 0", "", unique,
            "x1 = D1 / D = 1E+300 / 1E-300 = 1E+600: " + tooLargeForAField, "", aborted,
            "Meldung: Gleitkommaüberlauf." });
    // The stored a is zero, so the quotient is the exact one.
    row("x1 overflows, a below the doubles", { "1e-324", "0", "1", "0", "1", "1" },
        QStringList { "Gleichung 1: 1E-324·x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + x2 = 1", "",
            "D = a·d − c·b = 1E-324·1 − 0·0 = 1E-324", "D1 = u·d − v·b = 1·1 − 1·0 = 1",
            "D2 = a·v − c·u = 1E-324·1 − 0·1 = 1E-324", "", unique,
            "x1 = D1 / D = 1 / 1E-324 = 1E+324: " + tooLargeForAField, "", aborted,
            "Meldung: Gleitkommaüberlauf." });
    // x1 = 3E-300/3E-300 = 1 is still written; x2 = 1E+300/3E-300 is shown rounded to 15 digits
    // before the too-large note, then a blank line, the abort line and the message, with no result
    // block.
    row("x2 overflows, rounded to 15 digits", { "1", "0", "1", "0", "3e-300", "1e300" },
        QStringList { "Gleichung 1: x1 + 0·x2 = 1", "Gleichung 2: 0·x1 + 3E-300·x2 = 1E+300", "",
            "D = a·d − c·b = 1·3E-300 − 0·0 = 3E-300",
            "D1 = u·d − v·b = 1·3E-300 − 1E+300·0 = 3E-300",
            "D2 = a·v − c·u = 1·1E+300 − 0·1 = 1E+300", "", unique,
            "x1 = D1 / D = 3E-300 / 3E-300 = 1",
            "x2 = D2 / D = 1E+300 / 3E-300 ≈ 3,33333333333333E+599: " + tooLargeForAField, "",
            aborted, "Meldung: Gleitkommaüberlauf." });
    // One line twice: rule 7 is reached, u/b is shown, a/b is too large.
    row("a/b of rule 7 overflows", { "1e300", "1e-300", "1", "2e300", "2e-300", "2" },
        QStringList { "Gleichung 1: 1E+300·x1 + 1E-300·x2 = 1",
            "Gleichung 2: 2E+300·x1 + 2E-300·x2 = 2", "",
            "D = a·d − c·b = 1E+300·2E-300 − 2E+300·1E-300 = 0",
            "D1 = u·d − v·b = 1·2E-300 − 2·1E-300 = 0", "D2 = a·v − c·u = 1E+300·2 − 2E+300·1 = 0",
            "", singular, sameLine, "u / b = 1 / 1E-300 = 1E+300",
            "a / b = 1E+300 / 1E-300 = 1E+600: " + tooLargeForAField, "", aborted,
            "Meldung: Gleitkommaüberlauf." });
    // Rule 2's quotient u/a = 1E+300/1E-300 = 1E+600 overflows after the rule line is written.
    row("u/a of rule 2 overflows", { "1e-300", "0", "1e300", "0", "0", "0" },
        QStringList { "Gleichung 1: 1E-300·x1 + 0·x2 = 1E+300", "Gleichung 2: 0·x1 + 0·x2 = 0", "",
            "D = a·d − c·b = 1E-300·0 − 0·0 = 0", "D1 = u·d − v·b = 1E+300·0 − 0·0 = 0",
            "D2 = a·v − c·u = 1E-300·0 − 0·1E+300 = 0", "", singular, rule2,
            "x1 = u / a = 1E+300 / 1E-300 = 1E+600: " + tooLargeForAField, "", aborted,
            "Meldung: Gleitkommaüberlauf." });
}

// Runs one click per row and compares the recorded working with the row's lines.
void TestWorking::lines()
{
    QFETCH(QStringList, inputs);
    // A fresh solver per row, so no earlier click's record can reach this row's working.
    Solver solver;
    SolveRecorder view;
    // Input errors and overflows end the click with ClickError; catching only that type lets those
    // rows compare the working recorded before the throw, while any other exception fails the row.
    try {
        solver.solve(texts(inputs), ',', view);
    } catch (const ClickError &) {
        // The rows with an error expect its working.
    }
    // The record is read after solve returns or throws; QTEST compares against the "lines" column
    // of the current row.
    QTEST(qt(workingLines(solver.record())), "lines");
}

// Each click writes its own working: after an input error, an overflowing result names no field.
void TestWorking::freshForEveryClick()
{
    // One solver serves both clicks, so the second record would still hold the first's field line
    // if the working were not rebuilt per click.
    Solver solver;
    SolveRecorder view;
    // Only the input-error working has lines starting with "Feld: ", so filtering them shows
    // whether a field is named.
    const auto fieldLines = [&] {
        const QStringList lines = qt(workingLines(solver.record()));
        return lines.filter(QRegularExpression("^Feld: "));
    };
    // The first click fails on "2,5" in field b and must throw ClickError; the working then names
    // that field once.
    QVERIFY_THROWS_EXCEPTION(
        ClickError, solver.solve(texts({ "5", "2,5", "7", "2", "1", "4" }), ',', view));
    QCOMPARE(fieldLines(), QStringList { "Feld: Gleichung 1, Koeffizient von x2" });
    QVERIFY_THROWS_EXCEPTION(
        ClickError, solver.solve(texts({ "1e-300", "0", "1e300", "0", "1", "0" }), ',', view));
    // The second click overflows (x1 = 1E+600); its working names no field, and the next check
    // confirms that the record now holds the overflow message.
    QCOMPARE(fieldLines(), QStringList {});
    QVERIFY(qt(workingLines(solver.record())).contains("Meldung: Gleitkommaüberlauf."));
}

// The working names its case from the exact values by itself; on systems of every kind, the
// singular ones above all (one-decimal numbers, and equation 2 a multiple of equation 1), its
// reason agrees with the verdict the solver wrote: a contradiction exactly when "keine", one
// solution exactly when "eine", and the light it reads is the one shown.
void TestWorking::reasonAgreesWithTheVerdict()
{
    // A linear congruential generator with a fixed seed, so every run tests the same 3000 systems
    // and a failure repeats.
    std::uint32_t state = 12345;
    auto next = [&](int range) {
        // std::uint32_t arithmetic wraps modulo 2³², which the recurrence relies on.
        state = state * 1664525u + 1013904223u;
        // The low bits of a power-of-two LCG repeat with short periods, so the eight lowest are
        // shifted away before taking the remainder; range must be positive.
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    // n tenths as typed: "-1.5", "0", "0.3".
    auto tenths = [](int n) {
        // Works on the magnitude so that, e.g., n = −15 gives "1" and ".5" and then "-1.5"; n = 3
        // gives "0.3", and n = 20 gives "2" without a point.
        const int magnitude = n < 0 ? -n : n;
        QString text = QString::number(magnitude / 10);
        if (magnitude % 10 != 0)
            text += '.' + QString::number(magnitude % 10);
        return (n < 0 ? "-" : "") + text;
    };
    Solver solver;
    SolveRecorder view;
    // Tally of verdicts: index 0 for "eine", 1 for "keine", 2 for any other count text.
    int counted[3] = {};
    for (int system = 0; system < 3000; ++system) {
        // Each number zero a third of the time, so that every rule is reached.
        auto number = [&] { return next(3) == 0 ? 0 : next(41) - 20; };
        const int first[3] = { number(), number(), number() };
        int second[3] = { number(), number(), number() };
        // For every even system, equation 2 becomes k times equation 1 with k in −3 to 3; this
        // makes D = 0 frequent, and k = 0 turns equation 2 into 0 = 0.
        if (system % 2 == 0) {
            const int k = next(7) - 3;
            for (int i = 0; i < 3; ++i)
                second[i] = k * first[i];
        }
        const QStringList inputs { tenths(first[0]), tenths(first[1]), tenths(first[2]),
            tenths(second[0]), tenths(second[1]), tenths(second[2]) };
        // No try here: small tenths are expected to raise no ClickError, so a throw fails the
        // test.
        solver.solve(texts(inputs), ',', view);
        const QStringList lines = qt(workingLines(solver.record()));
        // The count is read from the result field the solver wrote to the recorder, independently
        // of the working lines.
        const QString count = QString::fromStdString(view.text(ResultField::count));
        // Printed on failure: the six inputs and the whole working, enough to replay the system.
        const QString context = inputs.join(' ') + '\n' + lines.join('\n');
        // A contradiction is found by the common ending shared by the rule 3 and rule 8 reasons.
        const bool contradiction = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.endsWith("es gibt keine Lösung (Widerspruch).");
        });
        QVERIFY2(contradiction == (count == "keine"), qPrintable(context));
        QVERIFY2(lines.contains(unique) == (count == "eine"), qPrintable(context));
        // The recorder reports the light as "green" or otherwise; the last working line must name
        // the matching colour.
        QVERIFY2(lines.last() == (view.lights() == "green" ? "Ampel: grün" : "Ampel: rot"),
            qPrintable(context));
        ++counted[count == "eine" ? 0 : count == "keine" ? 1 : 2];
    }
    // Every kind came up often.
    for (const int times : counted)
        QVERIFY(times > 300);
}

void TestWorking::beforeTheFirstSolve()
{
    // const is enough: record() is called without any solve, and the working must say nothing has
    // been computed yet.
    const Solver solver;
    QCOMPARE(qt(workingLines(solver.record())),
        QStringList { "Noch nichts berechnet: „Lösung anzeigen“ rechnet das System aus." });
}

// The numbers and the result texts alike take the separator the results were written with.
void TestWorking::decimalSeparatorOfTheResults()
{
    Solver solver;
    SolveRecorder view;
    // With '.' as the separator: 0,5·x1 = 1 and 4·x2 = 1 give D = 2, D2 = 0,5·1 − 0·1 = 0,5, so x2
    // = 0,5/2 = 0.25; the working and the result field both use the point.
    solver.solve(texts({ "0.5", "0", "1", "0", "4", "1" }), '.', view);
    const QStringList lines = qt(workingLines(solver.record()));
    QVERIFY2(lines.contains("Gleichung 1: 0.5·x1 + 0·x2 = 1"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("x2 = D2 / D = 0.5 / 2 = 0.25"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("Lösung für x2: 0.25"), qPrintable(lines.join('\n')));
}

// The value of each row is digits × 10^exponent; e.g. "0012500" with −5 is 12500·10⁻⁵ = 0,125.
// Leading and trailing zeros carry no digits, and a value of 0 drops its sign.
void TestWorking::formatDecimal_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<qint64>("exponent");
    QTest::addColumn<QString>("exact"); // every digit
    QTest::addColumn<QString>("shown"); // rounded to 15 digits
    QTest::addColumn<bool>("rounded");

    auto row = [](const char *tag, bool negative, const char *digits, qint64 exponent,
                   const char *exact, const char *shown, bool rounded) {
        QTest::newRow(tag) << negative << QString(digits) << exponent << QString(exact)
                           << QString(shown) << rounded;
    };
    // Below 0,0001 the exponent form is used ("1E-05", two exponent digits); sixteen significant
    // digits of an integer also switch to it, while fifteen do not.
    row("zero", false, "", 0, "0", "0", false);
    row("negative zero", true, "000", 5, "0", "0", false);
    row("one tenth", false, "1", -1, "0,1", "0,1", false);
    row("leading and trailing zeros", true, "0012500", -5, "-0,125", "-0,125", false);
    row("smallest without exponent", false, "1", -4, "0,0001", "0,0001", false);
    row("exponent form below 1E-4", false, "1", -5, "1E-05", "1E-05", false);
    row("15 digits", false, "123456789012345", 0, "123456789012345", "123456789012345", false);
    row("16 digits, down", false, "1234567890123454", 0, "1,234567890123454E+15",
        "1,23456789012345E+15", true);
    // Rounding to 15 digits takes a half away from zero, so −…455 becomes −…46;
    // 0,99999999999999995 carries through every nine into a new leading digit and shows as 1.
    row("16 digits, half away from zero", true, "1234567890123455", -20, "-1,234567890123455E-05",
        "-1,23456789012346E-05", true);
    row("nines carry into a new digit", false, "99999999999999995", -17, "0,99999999999999995", "1",
        true);
    row("trailing zeros are no digits", false, "12345678901234500000", -5, "123456789012345",
        "123456789012345", false);
    row("large exponent", false, "7", 5000, "7E+5000", "7E+5000", false);
}

// Builds the Decimal from the row and formats it twice: once unrounded, where the text holds every
// digit and the rounded flag must be false, and once rounded to 15 digits.
void TestWorking::formatDecimal()
{
    QFETCH(bool, negative);
    QFETCH(QString, digits);
    QFETCH(qint64, exponent);
    const Decimal value = decimalFromDigits(negative, digits.toStdString(), {}, exponent);
    // Qualified with :: because inside this member an unqualified formatDecimal names the test
    // slot, not the free function.
    QTEST(QString::fromStdString(::formatDecimal(value, ',', false).text), "exact");
    QCOMPARE(::formatDecimal(value, ',', false).rounded, false);
    const DecimalText shown = ::formatDecimal(value, ',', true);
    QTEST(QString::fromStdString(shown.text), "shown");
    QTEST(shown.rounded, "rounded");
}

// Generates main() without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWorking)
#include "tst_working.moc"
