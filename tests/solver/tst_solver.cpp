// SPDX-License-Identifier: GPL-3.0-or-later

// One click on "Lösung anzeigen": unique solutions, the classification of D = 0, the verdict for
// inputs no rule takes, the faults and input errors, and the order of the writes.

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "numbers/characters.h"
#include "solver/solver.h"
#include "tests/support/arithmetic_faults.h"
#include "tests/support/solve_recorder.h"

namespace {

// A view that still shows an earlier click, its texts and the red light, with what it recorded
// as Qt Test prints it.
class Recorder : public SolveRecorder
{
public:
    // Every test builds a fresh Recorder, so each starts from the same stale state of an earlier
    // click. writeOrder and faultsLeaveNoVerdict expect the solver to clear that state before it
    // writes any result.
    Recorder()
        : SolveRecorder("alt", false, true)
    { }
    // Converts the recorded calls to a QStringList in the order they were made, so QCOMPARE can
    // print both lists when they differ.
    QStringList callList() const
    {
        QStringList list;
        for (const std::string &call : calls)
            list.append(QString::fromStdString(call));
        return list;
    }
    // The lights as one word. The tests compare it against "green", "red" and "none".
    QString picture() const { return QString::fromStdString(lights()); }
};

// Builds the entry texts in the column order a, b, u, c, d, v. at() needs six entries, and every
// row supplies exactly six. toLatin1 gives one byte per character, so "ä" reaches the solver as a
// single Latin-1 byte, and characters beyond Latin-1 do not survive. That is why the rows read
// through here stay within Latin-1.
EntryTexts texts(const QStringList &six)
{
    auto t = [&](int i) { return six.at(i).toLatin1().toStdString(); };
    return EntryTexts { t(0), t(1), t(2), t(3), t(4), t(5) };
}

} // namespace

// Each slot with a _data twin runs once per row that twin adds. QFETCH and QTEST read that row's
// columns by name.
class TestSolver : public QObject
{
    Q_OBJECT

private slots:

    void verdicts_data();
    void verdicts();
    void faultsLeaveNoVerdict_data();
    void faultsLeaveNoVerdict();
    void inputErrorMessage_data();
    void inputErrorMessage();
    void charactersInTheMessage_data();
    void charactersInTheMessage();
    void digitsAndDirectionControls();
    void tooSmall_data();
    void tooSmall();
    void overflowNamesTheField_data();
    void overflowNamesTheField();
    void writeOrder();
    void storedValues();
    void greenAfterRed();
};

// Each row is one click: six texts, the four result texts the view must show, and the light it
// must end with.
void TestSolver::verdicts_data()
{
    QTest::addColumn<QStringList>("inputs"); // a, b, u, c, d, v as the window shows them
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("picture");

    // The streaming order must match the addColumn order above. The tag names the row when a
    // comparison fails.
    auto row = [](const char *tag, QStringList in, QString x1, QString x2, QString count,
                   QString cause, QString picture) {
        QTest::newRow(tag) << in << x1 << x2 << count << cause << picture;
    };
    // "---" marks a result field that has no value for the verdict.
    const QString eine = "eine", keine = "keine", unendlich = "unendlich", none = "---";
    const QString frei = "beliebig", wider = "Widerspruch";

    // Unique solutions, to three decimals.
    row("initial system", { "5", "1", "7", "2", "1", "4" }, "1", "2", eine, none, "green");
    // 1x1 + 2x2 = 3 and 4x1 + 5x2 = 6. D = 1·5 − 2·4 = −3, D1 = 3·5 − 2·6 = 3 and D2 = 1·6 − 3·4 =
    // −6, so x1 = −1 and x2 = 2.
    row("D negative", { "1", "2", "3", "4", "5", "6" }, "-1", "2", eine, none, "green");
    // 3x1 = 1 and 3x2 = 1. The values are cut to three decimals and written with the comma passed
    // to solve.
    row("thirds", { "3", "0", "1", "0", "3", "1" }, "0,333", "0,333", eine, none, "green");
    // x1 = 1 ÷ 400 = 0.0025, which sits on the tie between 0,002 and 0,003. The row expects 0,003.
    row("0.0025 above the tie", { "400", "0", "1", "0", "1", "0" }, "0,003", "0", eine, none,
        "green");
    // x1 = −0.0001 rounds to zero at three decimals and is shown as 0, with no minus sign.
    row("-0.0001 unsigned", { "1", "0", "-0.0001", "0", "1", "0" }, "0", "0", eine, none, "green");
    // Blanks around the digits are accepted. Blanks between digits are an input error (see
    // inputErrorMessage_data).
    row("blanks before digits", { " 5", "  1", "7", "2", "1", "4" }, "1", "2", eine, none, "green");
    row("blanks after digits", { "5 ", "1  ", "7", "2", "1 ", "4 " }, "1", "2", eine, none,
        "green");

    // D = 0, rule by rule.
    row("rule 8 parallel", { "1", "1", "1", "2", "2", "3" }, none, none, keine, wider, "red");
    // Equation 2 is twice equation 1. x2 is shown as u ÷ b, then "- ", then a ÷ b and "x1": here 3
    // ÷ 1 and 2 ÷ 1.
    row("rule 7", { "2", "1", "3", "4", "2", "6" }, frei, "3- 2x1", unendlich, none, "green");
    // u ÷ b = 1 ÷ −1 = −1 and a ÷ b = −1. Both signs stay in the text, giving "-1- -1x1".
    row("rule 7 negative", { "1", "-1", "1", "2", "-2", "2" }, frei, "-1- -1x1", unendlich, none,
        "green");
    // u ÷ b = a ÷ b = 1 ÷ 3. In this form the quotients are cut to two decimals, 0,33, not three.
    row("rule 7 thirds", { "1", "3", "1", "2", "6", "2" }, frei, "0,33- 0,33x1", unendlich, none,
        "green");
    // Every coefficient and right side is zero, so both unknowns are free.
    row("rule 6", { "0", "0", "0", "0", "0", "0" }, frei, frei, unendlich, none, "green");
    // "-0" and "-0." read as zero, just like "0".
    row("rule 6 negative zeros", { "-0", "0", "-0", "0", "-0", "-0." }, frei, frei, unendlich, none,
        "green");
    // Rule 5 matches first, then rule 7 overwrites it because b = 2 is nonzero. x2 = 0 ÷ 2 − (0 ÷
    // 2)x1 shows the later rule's form.
    row("rule 5 then 7", { "0", "2", "0", "0", "3", "0" }, frei, "0- 0x1", unendlich, none,
        "green");
    // Only d is nonzero, so x2 = v ÷ d = 0 and x1 is free. b = 0 leaves no quotient of the rule 7
    // form.
    row("rule 5", { "0", "0", "0", "0", "5", "0" }, frei, "0", unendlich, none, "green");
    // Only c is nonzero, so x1 = v ÷ c = 0 and x2 is free.
    row("rule 4", { "0", "0", "0", "5", "0", "0" }, "0", frei, unendlich, none, "green");
    // Both rules give the same texts. writeOrder shows that they are written twice.
    row("rule 2 then 4", { "5", "0", "0", "0", "0", "0" }, "0", frei, unendlich, none, "green");
    // Equation 2 is half of equation 1, and b = d = 0, so x1 = 6 ÷ 2 = 3.
    row("rule 2", { "2", "0", "6", "1", "0", "3" }, "3", frei, unendlich, none, "green");
    // x1 = 1 ÷ 8 = 0.125 exactly. This quotient is shown with two decimals, and the row expects
    // 0,12.
    row("rule 2 tie 12.5", { "8", "0", "1", "0", "0", "0" }, "0,12", frei, unendlich, none,
        "green");
    // Equation 1 reads 0 = 1, a contradiction. It lights red.
    row("rule 3", { "0", "0", "1", "0", "0", "0" }, none, none, keine, wider, "red");
    // Equation 2 reads 0 = 10^-200: D2 = 10^-400 is nonzero in extended precision.
    row("0 = tiny, D2 vanishes when stored", { "1e-200", "0", "0", "0", "0", "1e-200" }, none, none,
        keine, wider, "red");

    // Inputs no rule takes get a verdict of their own.
    row("0 = 0 and equation 2", { "0", "0", "0", "2", "1", "4" }, frei, "4- 2x1", unendlich, none,
        "green");
    // Equation 1 reads 0 = 0 and equation 2 reads 2x1 = 4, so x1 = 2 and x2 is free.
    row("0 = 0 and x1 only", { "0", "0", "0", "2", "0", "4" }, "2", frei, unendlich, none, "green");
    // a·d = 1e-340 is below the smallest double, yet the row expects one solution. D is not judged
    // from its stored product alone.
    row("vanished products, unique", { "1e-170", "0", "0", "0", "1e-170", "0" }, "0", "0", eine,
        none, "green");
    // D = 0 exactly, and D1 = u·d = 1e-340 vanishes as a double. The contradiction 0 = 1e-170 in
    // equation 1 must still be found.
    row("vanished products, 0 = u", { "0", "0", "1e-170", "0", "1e-170", "0" }, none, none, keine,
        wider, "red");

    // Determinants that vanish, become subnormal or overflow when stored are decided and divided
    // in extended precision.
    row("determinants vanish when stored",
        { "1e-200", "2e-200", "3e-200", "4e-200", "5e-200", "6e-200" }, "-1", "2", eine, none,
        "green");
    // D = D1 = D2 = 1e-600, far below the double range. Their quotients are 1 and 1.
    row("determinants 1e-600", { "1e-300", "0", "1e-300", "0", "1e-300", "1e-300" }, "1", "1", eine,
        none, "green");
    // The left sides of equation 2 are twice those of equation 1, but 7e-200 ≠ 2 · 3e-200. This is
    // a contradiction at a tiny scale.
    row("parallel, scaled down", { "1e-200", "2e-200", "3e-200", "2e-200", "4e-200", "7e-200" },
        none, none, keine, wider, "red");
    // D = −1e400 − 1e400 = −2e400, D1 = 2e200 · −1e200 = −2e400 and D2 = −2e200 · 1e200 = −2e400,
    // so x1 = x2 = 1.
    row("determinants overflow when stored", { "1e200", "1e200", "2e200", "1e200", "-1e200", "0" },
        "1", "1", eine, none, "green");
    // D = 1e400 overflows as a double while D1 and D2 are 0. The solution is still 0 and 0.
    row("D overflows when stored, D1 = D2 = 0", { "1e200", "0", "0", "0", "1e200", "0" }, "0", "0",
        eine, none, "green");
    // D = 1e100 and D1 = 1e-100 are normal, D2 = 1e400 alone overflows when stored; x2 = 1e300.
    row("D2 alone overflows when stored", { "1e200", "0", "1", "0", "1e-100", "1e200" }, "0",
        "1E+300", eine, none, "green");
    // D = 2.5e-309 is subnormal, D1 and D2 normal: the extended quotients give the exact 2 and 4.
    row("D subnormal", { "5e-155", "0", "1e-154", "0", "5e-155", "2e-154" }, "2", "4", eine, none,
        "green");
    // D = 1e-300 is normal, D1 = 1e-320 subnormal.
    row("D1 subnormal", { "1e-150", "0", "1e-170", "0", "1e-150", "1e-150" }, "0", "1", eine, none,
        "green");

    // The verdict of the numbers as typed: 0.1, 0.2 and 0.3 are no doubles, and a determinant
    // that is zero for them is not for their doubles. Equation 2 a multiple of equation 1.
    row("3 × decimals", { "0.1", "0.2", "0.3", "0.3", "0.6", "0.9" }, frei, "1,5- 0,5x1", unendlich,
        none, "green");
    // x2 = 1 ÷ 1.3 − (1.1 ÷ 1.3)x1 ≈ 0.769 − 0.846x1, shown at two decimals.
    row("3 × decimals, extended D nonzero", { "1.1", "1.3", "1", "3.3", "3.9", "3" }, frei,
        "0,77- 0,85x1", unendlich, none, "green");
    // u ÷ b = 2.4 ÷ 0.6 = 4 and a ÷ b = −2.2 ÷ 0.6 ≈ −3.667.
    row("10 × decimals, negative", { "-2.2", "0.6", "2.4", "-22", "6", "24" }, frei, "4- -3,67x1",
        unendlich, none, "green");
    // u ÷ b = −0.4 ÷ −2.9 ≈ 0.138 and a ÷ b = −1.
    row("10 × decimals, D1 nonzero when stored", { "2.9", "-2.9", "-0.4", "29", "-29", "-4" }, frei,
        "0,14- -1x1", unendlich, none, "green");
    // b = d = 0, so x1 = 0.3 ÷ 0.1 = 3 and x2 is free.
    row("3 × decimals, x2 in neither", { "0.1", "0", "0.3", "0.3", "0", "0.9" }, "3", frei,
        unendlich, none, "green");
    // a = c = 0, so x2 = 0.3 ÷ 0.1 = 3. It is shown in the rule 7 form with factor 0.
    row("3 × decimals, x1 in neither", { "0", "0.1", "0.3", "0", "0.3", "0.9" }, frei, "3- 0x1",
        unendlich, none, "green");
    // The left sides are in ratio 3, but 0.8 ≠ 3 · 0.3. The row expects a contradiction.
    row("parallel decimals", { "0.1", "0.2", "0.3", "0.3", "0.6", "0.8" }, none, none, keine, wider,
        "red");
    // Numbers that differ as typed but not as doubles, or vanish when stored.
    row("the two d are one double", { "1", "1", "1", "1", "1.0000000000000001", "2" }, "-1E+16",
        "1E+16", eine, none, "green");
    // D = D1 = D2 = 1e-400 for the typed values, so x1 = x2 = 1, though a and u are below the
    // double range.
    row("exact D, solution 1", { "1e-400", "0", "1e-400", "0", "1", "1" }, "1", "1", eine, none,
        "green");
    // 1e-400 · x1 = 1e-400 gives x1 = 1. The typed a decides the rule, not its stored zero.
    row("a stored as 0, rule 2", { "1e-400", "0", "1e-400", "0", "0", "0" }, "1", frei, unendlich,
        none, "green");
    // Equation 1 reads 0 = 1e-400, which is a contradiction, although u is zero as a double.
    row("u stored as 0, rule 8", { "0", "0", "1e-400", "1", "1", "1" }, none, none, keine, wider,
        "red");
    // u ÷ b = 1e-400 ÷ −2e-400 = −0.5 and a ÷ b = 3e-400 ÷ −2e-400 = −1.5.
    row("b stored as 0, rule 7", { "3e-400", "-2e-400", "1e-400", "0", "0", "0" }, frei,
        "-0,5- -1,5x1", unendlich, none, "green");
    // v ÷ d = 1e-400 ÷ 8e-401 = 1.25 and c ÷ d = 1.25.
    row("0 = 0, d stored as 0", { "0", "0", "0", "1e-400", "8e-401", "1e-400" }, frei,
        "1,25- 1,25x1", unendlich, none, "green");
    // x1 = 1e-400 ÷ 8e-400 = 0.125, the same two-decimal tie as "rule 2 tie 12.5".
    row("0 = 0, c stored as 0, quotient tie", { "0", "0", "0", "8e-400", "0", "1e-400" }, "0,12",
        frei, unendlich, none, "green");
    // x1 = 1e-383 ÷ 1e-400 = 1e17. This is too large for decimals, so it is shown in exponent
    // form.
    row("0 = 0, c stored as 0, quotient shown itself", { "0", "0", "0", "1e-400", "0", "1e-383" },
        "1E+17", frei, unendlich, none, "green");
    // D = 1 − 1.00000000000000001 = −1E-17 exactly: the first product has the larger decimal
    // exponent; the stored b is 1, so the extended D is 0.
    row("exact D of products 17 decades apart", { "1", "1.00000000000000001", "1", "1", "1", "2" },
        "1E+17", "-1E+17", eine, none, "green");
    // Four products 4294967297² = 2^64 + 2^33 + 1, each beyond 64 bits: D = D1 = D2 = 0.
    row("four coefficients 2^32 + 1",
        { "4294967297", "4294967297", "1", "4294967297", "4294967297", "1" }, frei, "0- 1x1",
        unendlich, none, "green");
    // Long digit strings: beyond 19 digits the significands are integers of any size.
    row("3 × 30 digits",
        { "0.123456789012345678901234567891", "2", "0.5", "0.370370367037037036703703703673", "6",
            "1.5" },
        frei, "0,25- 0,06x1", unendlich, none, "green");
    // c differs from 3 · a in its last digit, so D ≠ 0. Then x1 = 0 and 2x2 = 0.5 gives x2 = 0.25,
    // and 6 · 0.25 = 1.5 satisfies equation 2.
    row("30 digits, one digit apart",
        { "0.123456789012345678901234567891", "2", "0.5", "0.370370367037037036703703703674", "6",
            "1.5" },
        "0", "0,25", eine, none, "green");

    // Nearly singular systems and digits a double cannot hold: where the doubles of the texts move
    // a value by more than one unit of its last shown place, the exact value is shown.
    row("nearly singular, the doubles give 0 and 2",
        { "1", "1", "2", "1", "1.0000000000000002", "2.0000000000000003" }, "0,5", "1,5", eine,
        none, "green");
    // d is one unit above 2 · 0.3 in its last typed digit. x1 = 3, x2 = 0 solves both equations as
    // typed: 0.1 · 3 = 0.3 and 0.3 · 3 = 0.9.
    row("nearly singular decimals", { "0.1", "0.2", "0.3", "0.3", "0.6000000000000001", "0.9" },
        "3", "0", eine, none, "green");
    row("nearly singular, negative",
        { "-4.1", "0.2", "-4.2", "-41", "2.0000000000000001", "-42.000000000000001" }, "0,537",
        "-10", eine, none, "green");
    // As a double, 4e-324 becomes the smallest subnormal, about 4.94e-324, and the double quotient
    // is about 2024. The row expects 2500, the quotient of the typed values.
    row("subnormal inputs", { "4e-324", "0", "1e-320", "0", "1", "1" }, "2500", "1", eine, none,
        "green");
    // This is the same quotient with equation 2 all zero, so the value reaches the rule 2 path and
    // x2 is free.
    row("subnormal inputs, rule 2", { "4e-324", "0", "1e-320", "0", "0", "0" }, "2500", frei,
        unendlich, none, "green");
    // b is subnormal and c is near the smallest normal double. The expected x1 carries its three
    // decimals even at eleven integer digits.
    row("subnormal b", { "0", "2.5e-320", "2e-308", "-7.1", "-0.2", "-5.5" }, "-22535211266,831",
        "800000000000", eine, none, "green");
    // Values within one unit of the exact one keep their texts, ties and the doubles' side of a
    // tie included.
    row("-1.1875 below the tie", { "0", "3.2", "7", "1", "1", "1" }, "-1,187", "2,188", eine, none,
        "green");
    // x2 = 3.5 ÷ −4 = −0.875 and x1 = (5.25 − 1.25 · −0.875) ÷ 12.5 = 0.5075. The row expects
    // 0,507.
    row("0.5075 below the tie", { "12.5", "1.25", "5.25", "0", "-4", "3.5" }, "0,507", "-0,875",
        eine, none, "green");
    // Here rounding gives −0,001, unlike the −0.0001 row where the sign drops with the digits.
    row("-0.0005 below the tie", { "1", "0", "-0.0005", "0", "1", "0" }, "-0,001", "0", eine, none,
        "green");
    // A unit of the 15th significant digit: the doubles of d = 4.00000000000000048 and so of
    // D = 1.00000000000000048 are too large by 4.1E-16, which moves x2 = -u ÷ D by 0.4. The exact
    // x2 is -980000000000000.65…, the computed one -980000000000000.25…: within one unit, its
    // text "-980000000000000" stays (the exact value's would be "-980000000000001").
    row("x2 within one unit of its 15th digit",
        { "1", "3", "980000000000001.125", "1", "4.00000000000000048", "0" }, "3,92E+15",
        "-980000000000000", eine, none, "green");

    // Solutions and quotients too large for decimals are shown themselves.
    row("x1 = 1E+16", { "1", "0", "1e16", "0", "1", "0" }, "1E+16", "0", eine, none, "green");
    // x1 is shown in decimals and x2 in exponent form. Each result chooses its own form.
    row("x2 = -1E+16 after x1", { "1", "0", "1", "0", "1", "-1e16" }, "1", "-1E+16", eine, none,
        "green");
    // 9e15 is already shown in exponent form, 9E+15.
    row("x1 just within three decimals", { "1", "0", "9e15", "0", "1", "0" }, "9E+15", "0", eine,
        none, "green");
    // x1 = 1 ÷ 1e-300 = 1e300. Its stored divisor is a normal double.
    row("0 = 0, x1 = 1E+300", { "0", "0", "0", "1e-300", "0", "1" }, "1E+300", frei, unendlich,
        none, "green");
    // x1 = 1e17 ÷ 1, a rule 2 quotient in exponent form.
    row("rule 2 quotient 1E+17", { "1", "0", "1e17", "0", "0", "0" }, "1E+17", frei, unendlich,
        none, "green");
    // u ÷ b = a ÷ b = 1e-10 ÷ 1e-30 = 1e20. Both quotients in the rule 7 text take exponent form.
    row("rule 7 quotients 1E+20", { "1e-10", "1e-30", "1e-10", "2e-10", "2e-30", "2e-10" }, frei,
        "1E+20- 1E+20x1", unendlich, none, "green");
}

// Runs one click on a fresh view and compares every result text and the light. faultOf reports any
// fault thrown inside the lambda, and it must be Fault::None.
void TestSolver::verdicts()
{
    QFETCH(QStringList, inputs);
    Recorder view;
    Solver solver;
    // The ',' argument is the decimal separator of the shown results. storedValues passes '.'
    // instead.
    QCOMPARE(faultOf([&] { solver.solve(texts(inputs), ',', view); }), Fault::None);

    QTEST(QString::fromStdString(view.text(ResultField::x1)), "x1");
    QTEST(QString::fromStdString(view.text(ResultField::x2)), "x2");
    QTEST(QString::fromStdString(view.text(ResultField::count)), "count");
    QTEST(QString::fromStdString(view.text(ResultField::cause)), "cause");
    QTEST(view.picture(), "picture");
    // Every result field must have been shown, not only written.
    for (const ResultField field : resultFields)
        QVERIFY2(view.isShown(field), SolveRecorder::name(field));
}

// Rows whose click ends in a fault, either an overflow of a value or a result, or an input error.
void TestSolver::faultsLeaveNoVerdict_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<Fault>("fault");

    // x1 = 1e300 ÷ 1e-300 = 1e600, beyond the double range.
    QTest::newRow("x1 overflows") << QStringList { "1e-300", "0", "1e300", "0", "1", "0" }
                                  << Fault::Overflow;
    // x1 = 1 is written first, then x2 = 1e300 ÷ 1e-300 overflows.
    QTest::newRow("x2 overflows after x1")
        << QStringList { "1e-300", "0", "1e-300", "0", "1e-300", "1e300" } << Fault::Overflow;
    // D = 1 and D1 = 1e-200 are normal, D2 = x2 = 1e400.
    QTest::newRow("D2 alone overflows when stored, and x2")
        << QStringList { "1e200", "0", "1", "0", "1e-200", "1e200" } << Fault::Overflow;
    // 1e400 overflows while it is read. By contrast, 1e-400 reads as a number in verdicts_data.
    QTest::newRow("input beyond the double range")
        << QStringList { "1e400", "1", "7", "2", "1", "4" } << Fault::Overflow;
    // x1 = 1e300 ÷ 1e-300 on the rule 2 path.
    QTest::newRow("rule 2 quotient overflows")
        << QStringList { "1e-300", "0", "1e300", "0", "0", "0" } << Fault::Overflow;
    // u ÷ b = 1e300 ÷ 1e-300 on the rule 7 path.
    QTest::newRow("rule 7 quotient overflows")
        << QStringList { "1", "1e-300", "1e300", "0", "0", "0" } << Fault::Overflow;
    // The exact D = 10^−400 is not zero, the extended D of the stored numbers is: x1 = 10^400.
    QTest::newRow("exact solution overflows")
        << QStringList { "1e-400", "0", "1", "0", "1", "1" } << Fault::Overflow;
    // D = D1 = −1e-400, so x1 = 1. Then D2 = 1e-400 − 1 ≈ −1, so x2 ≈ 1e400.
    QTest::newRow("exact x2 overflows after x1")
        << QStringList { "1e-400", "1e-400", "1", "1", "0", "1" } << Fault::Overflow;
    // 0 = 0 in equation 1, so x1 = v ÷ c = 1 ÷ 1e-400 = 1e400.
    QTest::newRow("exact quotient text overflows")
        << QStringList { "0", "0", "0", "1e-400", "0", "1" } << Fault::Overflow;
    // x2 is about 4·10^316 exactly, 0 from the doubles.
    QTest::newRow("exact x2 overflows, the doubles give 0") << QStringList { "4.9e-324", "0",
        "1e-330", "1", "-4.9e-324", "2.47e-324" } << Fault::Overflow;
    // A comma is not a decimal separator in the input, even though results are shown with one.
    QTest::newRow("comma") << QStringList { "5", "2,5", "7", "2", "1", "4" } << Fault::Input;
    QTest::newRow("empty field") << QStringList { "5", "1", "7", "2", "1", "" } << Fault::Input;
}

// A fault must leave every result text empty and both lights off, even after a successful click on
// the same view.
void TestSolver::faultsLeaveNoVerdict()
{
    QFETCH(QStringList, inputs);
    QFETCH(Fault, fault);
    Recorder view;
    Solver solver;
    // A green verdict first: nothing of it may survive the failing click.
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), ',', view);
    QCOMPARE(faultOf([&] { solver.solve(texts(inputs), ',', view); }), fault);
    // Nothing of the previous verdict survives: the fields are emptied before the failing step,
    // not only left unwritten.
    for (const ResultField field : resultFields)
        QVERIFY2(view.text(field).empty(), SolveRecorder::name(field));
    QCOMPARE(view.picture(), QString("none"));
}

// Each row expects the field the error names and the whole German message. The quoted text sits
// between U+2068 and U+2069 inside „ and “, and positions count characters from 1.
void TestSolver::inputErrorMessage_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    // The hint follows in both rows whose text holds a comma, even where the reported character is
    // the x at position 1.
    const QString decimals = " Dezimalzahlen werden mit einem Punkt geschrieben, wie in 2.5.";
    // Puts the text under test into d and keeps the other fields valid.
    const auto inD = [](const QString &text) {
        return QStringList { "5", "1", "7", "2", text, "4" };
    };
    const QString d = "Gleichung 2, Koeffizient von x2: ";
    QTest::newRow("comma in b")
        << QStringList { "5", "2,5", "7", "2", "1", "4" } << int(Field::b)
        << "Gleichung 1, Koeffizient von x2: „\u20682,5\u2069“ ist keine gültige Zahl: das "
           "Zeichen „\u2068,\u2069“ an Stelle 2 wird nicht verstanden."
            + decimals;
    // An empty field gets its own message, with no quote and no position.
    QTest::newRow("empty v") << QStringList { "5", "1", "7", "2", "1", "" } << int(Field::v)
                             << "Gleichung 2, rechte Seite: Das Feld ist leer. Bitte eine Zahl "
                                "eingeben.";
    // The missing digit is reported at position 3, one past the end of "1e".
    QTest::newRow("exponent without digits in a")
        << QStringList { "1e", "1", "7", "2", "1", "4" } << int(Field::a)
        << "Gleichung 1, Koeffizient von x1: „\u20681e\u2069“ ist keine gültige Zahl: an Stelle 3 "
           "fehlt eine "
           "Ziffer.";
    // The exponent mark with no digit before it is reported at position 1.
    QTest::newRow("no digit before the exponent in u")
        << QStringList { "5", "1", "e5", "2", "1", "4" } << int(Field::u)
        << "Gleichung 1, rechte Seite: „\u2068e5\u2069“ ist keine gültige Zahl: an Stelle 1 fehlt "
           "eine "
           "Ziffer.";
    // A lone point has no digit, reported at position 2, one past the point.
    QTest::newRow("a lone point in v")
        << QStringList { "5", "1", "7", "2", "1", "." } << int(Field::v)
        << "Gleichung 2, rechte Seite: „\u2068.\u2069“ ist keine gültige Zahl: an Stelle 2 fehlt "
           "eine Ziffer.";
    // A blank is named as "Leerzeichen" instead of being quoted.
    QTest::newRow("a blank inside the number in b")
        << QStringList { "5", "1 2", "7", "2", "1", "4" } << int(Field::b)
        << "Gleichung 1, Koeffizient von x2: „\u20681 2\u2069“ ist keine gültige Zahl: das "
           "Leerzeichen an "
           "Stelle 2 wird nicht verstanden.";
    // ä arrives as one Latin-1 byte and is quoted back as the character ä.
    QTest::newRow("Latin-1 letter in d") << inD("ä1") << int(Field::d)
                                         << d
            + "„\u2068ä1\u2069“ ist keine gültige Zahl: das Zeichen „\u2068ä\u2069“ an Stelle 1 "
              "wird nicht verstanden.";
    // c is read before u: the first field in reading order is the one reported.
    QTest::newRow("reading order")
        << QStringList { "5", "1", "x", "y", "1", "4" } << int(Field::c)
        << "Gleichung 2, Koeffizient von x1: „\u2068y\u2069“ ist keine gültige Zahl: das "
           "Zeichen „\u2068y\u2069“ an Stelle 1 wird nicht verstanden.";
    // Blanks inside a number are errors wherever they stand, here between two digits.
    QTest::newRow("blank between digits") << inD("1 2") << int(Field::d)
                                          << d
            + "„\u20681 2\u2069“ ist keine gültige Zahl: das Leerzeichen an Stelle 2 wird nicht "
              "verstanden.";
    // A blank after the sign is reported at position 2.
    QTest::newRow("blank after the sign") << inD("- 3") << int(Field::d)
                                          << d
            + "„\u2068- 3\u2069“ ist keine gültige Zahl: das Leerzeichen an Stelle 2 wird nicht "
              "verstanden.";
    // A no-break space is named with its German name and its code point, U+00A0.
    QTest::newRow("no-break space as thousands separator") << inD("1\u00a0000") << int(Field::d)
                                                           << d
            + "„\u20681\u00a0000\u2069“ ist keine gültige Zahl: das Zeichen „geschütztes "
              "Leerzeichen“ (U+00A0) an Stelle 2 wird nicht verstanden.";
    // The first bad character, the x at position 1, is reported. The comma still adds the decimals
    // hint.
    QTest::newRow("comma after the position") << inD("x2,5") << int(Field::d)
                                              << d
            + "„\u2068x2,5\u2069“ ist keine gültige Zahl: das Zeichen „\u2068x\u2069“ an Stelle 1 "
              "wird nicht verstanden."
            + decimals;

    // Long texts: at most 40 characters quoted, around the position, "…" where text is left out.
    const QString digits = QString("1234567890").repeated(15);
    // 39 digits and the x make exactly 40 characters, so nothing is left out.
    QTest::newRow("40 characters quoted whole") << inD(digits.left(39) + "x") << int(Field::d)
                                                << d + "„\u2068" + digits.left(39)
            + "x\u2069“ ist keine gültige Zahl: das Zeichen „\u2068x\u2069“ an Stelle 40 wird "
              "nicht verstanden.";
    // 150 digits and x give 151 characters. The quote keeps the 39 characters before the x and the
    // x itself, with "…" in front.
    QTest::newRow("150 digits and a letter") << inD(digits + "x") << int(Field::d)
                                             << d
            + "„\u2068…234567890123456789012345678901234567890x\u2069“ ist keine gültige Zahl: das "
              "Zeichen "
              "„\u2068x\u2069“ an Stelle 151 wird nicht verstanden.";
    // The x at position 50 is quoted with 20 characters before and 19 after, 40 in all, with "…"
    // on both sides.
    QTest::newRow("letter in the middle of 100 characters")
        << inD(QString(49, '1') + "x" + QString(50, '2')) << int(Field::d)
        << d + "„\u2068…" + QString(20, '1') + "x" + QString(19, '2')
            + "…\u2069“ ist keine gültige Zahl: das Zeichen „\u2068x\u2069“ an Stelle 50 wird "
              "nicht verstanden.";
    // An error at position 1 quotes the first 40 characters and then "…".
    QTest::newRow("100000 letters") << inD(QString(100000, 'a')) << int(Field::d)
                                    << d + "„\u2068" + QString(40, 'a')
            + "…\u2069“ ist keine gültige Zahl: das Zeichen „\u2068a\u2069“ an Stelle 1 wird nicht "
              "verstanden.";
    // The missing digit lies one past the 61 characters. The quote keeps the last 40 with "…" in
    // front.
    QTest::newRow("digit missing after 61 characters")
        << inD(QString(60, '1') + "e") << int(Field::d)
        << d + "„\u2068…" + QString(39, '1')
            + "e\u2069“ ist keine gültige Zahl: an Stelle 62 fehlt eine Ziffer.";
}

// The click must throw EInputError. Its field and its UTF-8 message must both match the row.
void TestSolver::inputErrorMessage()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, field);
    QFETCH(QString, message);
    Recorder view;
    Solver solver;
    try {
        solver.solve(texts(inputs), ',', view);
        QFAIL("no input error");
    } catch (const EInputError &error) {
        QCOMPARE(int(error.field()), field);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// Each list entry is one character as the user sees it, so position counts entries, not code
// points or bytes.
void TestSolver::charactersInTheMessage_data()
{
    QTest::addColumn<QStringList>("characters"); // as the user sees them, one string each
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");

    const QString b = "Gleichung 1, Koeffizient von x2: ";
    const QString notUnderstood = " wird nicht verstanden.";
    // U+2068 and U+2069 enclose every quote, so the quoted text cannot change the direction of the
    // message around it.
    const QString fsi = "\u2068", pdi = "\u2069";
    const auto q = [&](const QString &text) { return "„" + fsi + text + pdi + "“"; };
    const QString no = " ist keine gültige Zahl: ";
    // An invisible character is written as <U+...> in the quote and named in the reason, so it
    // cannot reorder the message itself.
    QTest::newRow("right-to-left override") << QStringList { "\u202E", "1", "2" } << 1
                                            << b + q("<U+202E>12") + no
            + "das unsichtbare Zeichen „Rechts-nach-links-Überschreibung“ (U+202E) an Stelle 1"
            + notUnderstood;
    QTest::newRow("zero-width space") << QStringList { "\u200B" } << 1
                                      << b + q("<U+200B>") + no
            + "das unsichtbare Zeichen „breitenloses Leerzeichen“ (U+200B) an Stelle 1"
            + notUnderstood;
    // A NUL inside the text is written as <U+0000>. charactersInTheMessage checks that it does not
    // cut the message short.
    QTest::newRow("NUL") << QStringList { "4", ".", QString(QChar(0)), "5" } << 3
                         << b + q("4.<U+0000>5") + no
            + "das unsichtbare Zeichen „Nullzeichen“ (U+0000) an Stelle 3" + notUnderstood;
    // A line break is quoted as <U+000A>, so the message stays on one line.
    QTest::newRow("line break") << QStringList { "1", "\n", "2" } << 2
                                << b + q("1<U+000A>2") + no
            + "das unsichtbare Zeichen „Zeilenumbruch“ (U+000A) an Stelle 2" + notUnderstood;
    QTest::newRow("tab") << QStringList { "1", "\t", "2" } << 2
                         << b + q("1<U+0009>2") + no
            + "das unsichtbare Zeichen „Tabulator“ (U+0009) an Stelle 2" + notUnderstood;
    // A visible space character is quoted as itself, with its name and code point.
    QTest::newRow("narrow no-break space") << QStringList { "1", "\u202F", "2" } << 2
                                           << b + q("1\u202F2") + no
            + "das Zeichen „schmales geschütztes Leerzeichen“ (U+202F) an Stelle 2" + notUnderstood;
    // CR LF is one character at position 2. Both of its code points are named, in order.
    QTest::newRow("carriage return and line feed, one character")
        << QStringList { "1", "\r\n" } << 2
        << b + q("1<U+000D><U+000A>") + no
            + "das unsichtbare Zeichen „Wagenrücklauf“ (U+000D), „Zeilenumbruch“ (U+000A) an "
              "Stelle 2"
            + notUnderstood;
    // The joiner joins the 1 into one character at position 1, which is quoted whole with the
    // joiner escaped. No name is given.
    QTest::newRow("zero-width joiner after a digit") << QStringList { "1\u200D", "2" } << 1
                                                     << b + q("1<U+200D>2") + no + "das Zeichen "
            + q("1<U+200D>") + " an Stelle 1" + notUnderstood;
    QTest::newRow("Hebrew letter")
        << QStringList { "1", "\u05D0" } << 2
        << b + q("1\u05D0") + no + "das Zeichen " + q("\u05D0") + " an Stelle 2" + notUnderstood;
    // Blanks alone count as an empty field, whatever position the row passes.
    QTest::newRow("blanks only") << QStringList { " ", " ", " " } << 4
                                 << b + "Das Feld ist leer. Bitte eine Zahl eingeben.";
    QTest::newRow("one blank") << QStringList { " " } << 2
                               << b + "Das Feld ist leer. Bitte eine Zahl eingeben.";
    const QString minus = " Bitte stattdessen das Minuszeichen „-“ eingeben.";
    // U+2212 is taken as meant for the ASCII minus, so the message names it and adds the hint.
    QTest::newRow("minus sign") << QStringList { "\u2212", "3" } << 1
                                << b + q("\u22123") + no + "das Zeichen " + q("\u2212")
            + " (U+2212) an Stelle 1" + notUnderstood + minus;
    // The six code points U+2010 to U+2015 each get the same minus hint, here at position 3 after
    // the exponent mark.
    for (char16_t dash = 0x2010; dash <= 0x2015; ++dash) {
        const QString c(QChar { dash });
        // Builds the upper-case code point text, for example 0x2010 becomes "U+2010".
        const QString code = "U+" + QString::number(int(dash), 16).toUpper();
        QTest::addRow("dash %s", qPrintable(code)) << QStringList { "1", "e", c, "3" } << 3
                                                   << b + q("1e" + c + "3") + no + "das Zeichen "
                + q(c) + " (" + code + ") an Stelle 3" + notUnderstood + minus;
    }
    // A code point with no German name is named by its code point.
    QTest::newRow("noncharacter at the end of plane 1") << QStringList { "\U0001FFFF" } << 1
                                                        << b + q("<U+1FFFF>") + no
            + "das unsichtbare Zeichen „U+1FFFF“ an Stelle 1" + notUnderstood;
    QTest::newRow("narrow no-break space between digits") << QStringList { "1", "\u202F", "0" } << 2
                                                          << b + q("1\u202F0") + no
            + "das Zeichen „schmales geschütztes Leerzeichen“ (U+202F) an Stelle 2" + notUnderstood;
    // A full-width E gets the hint to type the letter E.
    QTest::newRow("full-width E") << QStringList { "1", "\uFF25", "5" } << 2
                                  << b + q("1\uFF255") + no + "das Zeichen " + q("\uFF25")
            + " (U+FF25) an Stelle 2" + notUnderstood
            + " Bitte stattdessen den Buchstaben „E“ eingeben.";
    // A full-width digit gets the hint to type its ASCII digit, here 4.
    QTest::newRow("full-width digits")
        << QStringList { "\uFF14", "\uFF12" } << 1
        << b + q("\uFF14\uFF12") + no + "das Zeichen " + q("\uFF14") + " (U+FF14) an Stelle 1"
            + notUnderstood + " Bitte stattdessen die Ziffer „4“ eingeben.";
    QTest::newRow("full-width digit after a digit")
        << QStringList { "1", "\uFF19" } << 2
        << b + q("1\uFF19") + no + "das Zeichen " + q("\uFF19") + " (U+FF19) an Stelle 2"
            + notUnderstood + " Bitte stattdessen die Ziffer „9“ eingeben.";
    // Every decimal digit of another script is meant as its ASCII digit.
    QTest::newRow("Arabic-Indic digit three")
        << QStringList { "\u0663" } << 1
        << b + q("\u0663") + no + "das Zeichen " + q("\u0663") + " (U+0663) an Stelle 1"
            + notUnderstood + " Bitte stattdessen die Ziffer „3“ eingeben.";
    // The hint holds after a point too: the Devanagari nine is meant as 9.
    QTest::newRow("Devanagari digit nine after a point")
        << QStringList { "0", ".", "\u096F" } << 3
        << b + q("0.\u096F") + no + "das Zeichen " + q("\u096F") + " (U+096F) an Stelle 3"
            + notUnderstood + " Bitte stattdessen die Ziffer „9“ eingeben.";
    // A digit outside the Basic Multilingual Plane is one character at position 1.
    QTest::newRow("mathematical double-struck digit one")
        << QStringList { "\U0001D7D9" } << 1
        << b + q("\U0001D7D9") + no + "das Zeichen " + q("\U0001D7D9") + " (U+1D7D9) an Stelle 1"
            + notUnderstood + " Bitte stattdessen die Ziffer „1“ eingeben.";
    // U+00B2 is not in category Nd, so it gets no hint.
    QTest::newRow("superscript two is no decimal digit")
        << QStringList { "\u00B2" } << 1
        << b + q("\u00B2") + no + "das Zeichen " + q("\u00B2") + " an Stelle 1" + notUnderstood;
    // A left-to-right isolate is escaped like the other direction controls, so it cannot open an
    // isolate inside the message.
    QTest::newRow("left-to-right isolate") << QStringList { "1", "\u2066" } << 2
                                           << b + q("1<U+2066>") + no
            + "das unsichtbare Zeichen „Links-nach-rechts-Isolierung“ (U+2066) an Stelle 2"
            + notUnderstood;
}

// Every decimal digit of Unicode's category Nd but the ASCII ones is meant as its ASCII digit, and
// nothing else is (Qt's own tables of the characters as the reference, as far as they reach);
// every control of the
// writing direction has a German name of its own.
void TestSolver::digitsAndDirectionControls()
{
    // Counts the Nd characters checked, so the loop cannot pass without checking any.
    int digits = 0;
    // Walks every code point above ASCII.
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        // Surrogates, and characters newer than Qt's tables.
        if ((code >= 0xD800 && code <= 0xDFFF)
            || QChar::unicodeVersion(code) == QChar::Unicode_Unassigned)
            continue;
        // One code point as a UTF-8 string, the form meantInstead takes.
        const std::string character = QString::fromUcs4(&code, 1).toStdString();
        const std::optional<std::string> meant = meantInstead(character);
        const bool digit = QChar::category(code) == QChar::Number_DecimalDigit;
        // For a decimal digit the hint must name its digit value. For example, U+0663 must give
        // "die Ziffer „3“".
        const std::string expected = digit
            ? "die Ziffer „" + std::to_string(QChar::digitValue(code)) + "“"
            : std::string();
        if (digit) {
            ++digits;
            QVERIFY2(meant == expected, qPrintable(QString::number(code, 16)));
        } else {
            // A character outside Nd may have a hint of another kind, but never one naming a
            // digit.
            QVERIFY2(
                !meant || !meant->starts_with("die Ziffer"), qPrintable(QString::number(code, 16)));
        }
    }
    // A floor on the count, so a short character table cannot make the test pass by checking few
    // digits.
    QVERIFY2(digits >= 650, qPrintable(QString::number(digits)));

    // Names seen so far, used to check that no two controls share one.
    std::vector<std::string> names;
    // Twelve direction controls: U+061C, U+200E, U+200F, U+202A to U+202E, and U+2066 to U+2069.
    for (const char32_t code : { 0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E,
             0x2066, 0x2067, 0x2068, 0x2069 }) {
        const std::optional<std::string> name = germanName(code);
        QVERIFY2(name && !name->empty(), qPrintable(QString::number(code, 16)));
        // Each name must differ from every name before it.
        QVERIFY2(std::find(names.begin(), names.end(), *name) == names.end(), name->c_str());
        names.push_back(*name);
    }
}

// The message of an input error for a text as the user typed it: nothing in it can reorder, hide,
// cut or split the message.
void TestSolver::charactersInTheMessage()
{
    // Builds an EInputError directly, without a solver, for field b at the given position.
    QFETCH(QStringList, characters);
    QFETCH(int, position);
    QFETCH(QString, message);
    std::vector<std::string> typed;
    for (const QString &character : characters)
        typed.push_back(character.toStdString());
    const EInputError error(Field::b, typed, position);
    const std::string what = error.what();
    // strlen equals the string length, so no NUL byte inside the message ends it early for C
    // callers.
    QCOMPARE(std::strlen(error.what()), what.size());
    QCOMPARE(QString::fromStdString(what), message);
    // No line break survives in the message, whatever the typed characters were.
    QVERIFY(!QString::fromStdString(what).contains(QLatin1Char('\n')));
}

// Rows whose click overflows while a field is read. A field of −1 marks an overflow of a result
// instead.
void TestSolver::overflowNamesTheField_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("field"); // -1: a result overflows
    QTest::addColumn<QString>("message");

    // The message that a field's value exceeds the double range.
    const QString tooLarge = " ist zu groß: ein Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.";
    QTest::newRow("1e309 in a") << QStringList { "1e309", "1", "7", "2", "1",
        "4" } << int(Field::a) << "Gleichung 1, Koeffizient von x1: „\u20681e309\u2069“" + tooLarge;
    QTest::newRow("1e99999 in d") << QStringList {
        "5", "1", "7", "2", "1e99999", "4"
    } << int(Field::d) << "Gleichung 2, Koeffizient von x2: „\u20681e99999\u2069“" + tooLarge;
    QTest::newRow("-1e400 in v") << QStringList { "5", "1", "7", "2", "1", "-1e400" }
                                 << int(Field::v)
                                 << "Gleichung 2, rechte Seite: „\u2068-1e400\u2069“" + tooLarge;
    // A result overflow carries no field, only the plain text "Gleitkommaüberlauf".
    QTest::newRow("x1 overflows") << QStringList { "1e-300", "0", "1e300", "0", "1", "0" } << -1
                                  << "Gleitkommaüberlauf";
    // More digits than the reading takes: too many digits where the value would fit a field, too
    // large where it would not.
    const QString fives = "1." + QString(5000, '5');
    // The message for a value that would fit but has more significant digits than reading allows:
    // 4932 at most.
    const QString tooManyDigits = " hat zu viele Ziffern (5001): ein Feld nimmt höchstens 4932 "
                                  "Ziffern auf, führende Nullen nicht gezählt.";
    // "1." and 5000 fives make 5001 digits for a value near 1.56, so the fault is too many digits,
    // not too large.
    QTest::newRow("1. and 5000 fives in u")
        << QStringList { "5", "1", fives, "2", "1", "4" } << int(Field::u)
        << "Gleichung 1, rechte Seite: „\u2068" + fives.left(quotedCharacters) + "…\u2069“"
            + tooManyDigits;
    const QString nines = QString(5001, '9');
    // 5001 nines is about 1e5001, too large for a field, so the size is reported instead of the
    // digit count.
    QTest::newRow("5001 nines in b")
        << QStringList { "5", nines, "7", "2", "1", "4" } << int(Field::b)
        << "Gleichung 1, Koeffizient von x2: „\u2068" + nines.left(quotedCharacters) + "…\u2069“"
            + tooLarge;
    // 5001 nines × 1e-4800 ≈ 1e201 fits a field, so the digit count is reported.
    QTest::newRow("5001 nines times 1E-4800 in c")
        << QStringList { "5", "1", "7", nines + "e-4800", "1", "4" } << int(Field::c)
        << "Gleichung 2, Koeffizient von x1: „\u2068" + nines.left(quotedCharacters) + "…\u2069“"
            + tooManyDigits;
    // 5001 nines × 1e-4692 ≈ 1e309 exceeds about 1.797e308, so the value is too large.
    QTest::newRow("5001 nines times 1E-4692 in d")
        << QStringList { "5", "1", "7", "2", nines + "e-4692", "4" } << int(Field::d)
        << "Gleichung 2, Koeffizient von x2: „\u2068" + nines.left(quotedCharacters) + "…\u2069“"
            + tooLarge;
    // Leading zeros are not counted; the largest double written with 5007 digits fits.
    const QString zeros = "00.0" + QString(5000, '5');
    // "00.0" adds no counted digits, so the count is 5000.
    QTest::newRow("a point, a zero and 5000 fives in a")
        << QStringList { zeros, "1", "7", "2", "1", "4" } << int(Field::a)
        << "Gleichung 1, Koeffizient von x1: „\u2068" + zeros.left(quotedCharacters) + "…\u2069“"
            + QString(tooManyDigits).replace("5001", "5000");
    // 17 digits and 4990 zeros are 5007 digits. Times 1e-4698 the value is 1.7976931348623157e308,
    // which fits, so only the digit count is reported.
    const QString largest = "17976931348623157" + QString(4990, '0') + "e-4698";
    QTest::newRow("the largest double in 5007 digits in a")
        << QStringList { largest, "1", "7", "2", "1", "4" } << int(Field::a)
        << "Gleichung 1, Koeffizient von x1: „\u2068" + largest.left(quotedCharacters) + "…\u2069“"
            + QString(tooManyDigits).replace("5001", "5007");
    // 5001 nines × 1e-4693 ≈ 1e308 fits. Between this row and the e-4692 row the reason switches
    // from too large to too many digits.
    QTest::newRow("5001 nines times 1E-4693 in d")
        << QStringList { "5", "1", "7", "2", nines + "e-4693", "4" } << int(Field::d)
        << "Gleichung 2, Koeffizient von x2: „\u2068" + nines.left(quotedCharacters) + "…\u2069“"
            + tooManyDigits;
}

// An overflow while a field is read or stored names the field and its text; an overflow of a
// result keeps the fault's own text.
void TestSolver::overflowNamesTheField()
{
    // Catches any EOverflow. A field overflow is the EFieldOverflow subtype, which carries the
    // field.
    QFETCH(QStringList, inputs);
    QFETCH(int, field);
    QFETCH(QString, message);
    Recorder view;
    Solver solver;
    try {
        solver.solve(texts(inputs), ',', view);
        QFAIL("no overflow");
    } catch (const EOverflow &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
        const auto *named = dynamic_cast<const EFieldOverflow *>(&error);
        QCOMPARE(named ? int(named->field()) : -1, field);
    }
}

// Rows whose field holds nonzero digits too small for the extended format, with the text the
// message quotes.
void TestSolver::tooSmall_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("quoted"); // the text as the message quotes it

    // 1e-5000 is below the extended range, so the click fails before any rule is chosen.
    QTest::newRow("1e-5000 in a, one solution")
        << QStringList { "1e-5000", "0", "1", "0", "1", "1" } << int(Field::a) << "1e-5000";
    QTest::newRow("1e-5000 in a, would be rule 2")
        << QStringList { "1e-5000", "0", "0", "0", "1", "1" } << int(Field::a) << "1e-5000";
    QTest::newRow("-1e-5120 in v")
        << QStringList { "5", "1", "7", "2", "1", "-1e-5120" } << int(Field::v) << "-1e-5120";
    // A point, 5000 zeros and a 1 are 1e-5001. The quote is cut to its first characters and "…".
    const QString point = "." + QString(5000, '0') + "1";
    QTest::newRow("a point, 5000 zeros and a 1 in b") << QStringList { "5", point, "7", "2", "1",
        "4" } << int(Field::b) << point.left(quotedCharacters) + "…";
    // Reading order a, b, c, d, u, v: c is read before u.
    QTest::newRow("c before u") << QStringList { "5", "1", "1e-6000", "7e-9999", "1", "4" }
                                << int(Field::c) << "7e-9999";
}

// A number whose digits are not all zero but which the extended format cannot hold is an error of
// its field; zero digits of any scale and the smallest numbers the format holds read as numbers.
void TestSolver::tooSmall()
{
    // The row's click must throw EFieldTooSmall, after a green click on the same view.
    QFETCH(QStringList, inputs);
    QFETCH(int, field);
    QFETCH(QString, quoted);
    Recorder view;
    Solver solver;
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), ',', view);
    try {
        solver.solve(texts(inputs), ',', view);
        QFAIL("no error");
    } catch (const EFieldTooSmall &error) {
        QCOMPARE(int(error.field()), field);
        // The message is the field's description, the quoted text and the fixed reason.
        QCOMPARE(QString::fromUtf8(error.what()),
            QString::fromStdString(fieldDescription(Field(field))) + ": „\u2068" + quoted
                + "\u2069“ ist zu klein für die Rechnung.");
    }
    // As with the other faults, every result text is emptied and both lights are off.
    for (const ResultField result : resultFields)
        QVERIFY2(view.text(result).empty(), SolveRecorder::name(result));
    QCOMPARE(view.picture(), QString("none"));
    // The record keeps the too-small outcome and the field that caused it.
    QCOMPARE(solver.record().outcome, SolveRecord::Outcome::tooSmall);
    QCOMPARE(int(*solver.record().field), field);

    // Zero digits at any scale ("0e-6000") and 1e-4950 read as numbers, so each of these clicks
    // ends in a verdict.
    for (const QStringList &numbers : { QStringList { "0e-6000", "1", "7", "2", "1", "4" },
             QStringList { "1e-4950", "0", "1e-4950", "0", "1", "1" } }) {
        QCOMPARE(faultOf([&] { solver.solve(texts(numbers), ',', view); }), Fault::None);
        QCOMPARE(solver.record().outcome, SolveRecord::Outcome::verdict);
    }
}

// Checks the order of the calls the solver makes on the view, and which texts it writes for each
// verdict.
void TestSolver::writeOrder()
{
    using Calls = QStringList;
    // The calls each click begins with: it shows all four result fields and turns both lights off.
    const Calls start
        = { "show x1", "show x2", "show cause", "show count", "green off", "red off" };
    // Runs one click on a fresh view and drops the leading calls, whose order the first click
    // checks.
    auto run = [&](const QStringList &inputs) {
        Recorder view;
        Solver solver;
        solver.solve(texts(inputs), ',', view);
        return view.callList().mid(start.size());
    };
    Recorder first;
    Solver solver;
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), ',', first);
    // The leading calls must come first and in this order.
    QCOMPARE(first.callList().first(start.size()), start);

    // For a unique solution, cause is written before count, then the green light.
    QCOMPARE(run({ "5", "1", "7", "2", "1", "4" }),
        (Calls { "x1=1", "x2=2", "cause=---", "count=eine", "green on" }));
    // For a contradiction, count is written before cause, then the red light.
    QCOMPARE(run({ "1", "1", "1", "2", "2", "3" }),
        (Calls { "x1=---", "x2=---", "count=keine", "cause=Widerspruch", "red on" }));
    // In the rule 7 form, cause is written before count.
    QCOMPARE(run({ "2", "1", "3", "4", "2", "6" }),
        (Calls { "x1=beliebig", "x2=3- 2x1", "cause=---", "count=unendlich", "green on" }));
    // Two rules that match together: the later overwrites the earlier.
    QCOMPARE(run({ "5", "0", "0", "0", "0", "0" }),
        (Calls { "x1=0", "x2=beliebig", "count=unendlich", "cause=---", "green on", "x1=0",
            "x2=beliebig", "count=unendlich", "cause=---", "green on" }));
}

// Checks the values the solver keeps after each click, read through last().
void TestSolver::storedValues()
{
    Recorder view;
    Solver solver;
    // With '.' as separator, the stored and shown decimal texts use a point.
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), '.', view);
    // 5x1 + x2 = 7 and 2x1 + x2 = 4: D = 5 − 2 = 3, D1 = 7 − 4 = 3 and D2 = 20 − 14 = 6.
    QCOMPARE(solver.last().D1, 3.0);
    QCOMPARE(solver.last().D, 3.0);
    QCOMPARE(solver.last().D2, 6.0);
    QCOMPARE(solver.last().x1, 1.0);
    QCOMPARE(solver.last().x2, 2.0);

    solver.solve(texts({ "1", "3", "1", "2", "6", "2" }), '.', view);
    // The rule 7 quotients are kept as the texts the view shows, 1 ÷ 3 cut to 0.33.
    QCOMPARE(solver.last().Constx2, std::string("0.33"));
    QCOMPARE(solver.last().Factorx1, std::string("0.33"));
    QCOMPARE(view.text(ResultField::x2), std::string("0.33- 0.33x1"));
    // x1 and x2 keep the values of the last unique solution.
    QCOMPARE(solver.last().x1, 1.0);

    // D = 1e-100 and D1 = 1e100 are normal, D2 = 1e-400 alone vanishes when stored: x2 = 1e-300
    // from the extended determinants, though it shows as 0.
    solver.solve(texts({ "1e-200", "0", "1", "0", "1e100", "1e-200" }), '.', view);
    // D = 1e-200 · 1e100 = 1e-100 and D2 = 1e-200 · 1e-200 = 1e-400, which stores as 0, yet x2 =
    // 1e-400 ÷ 1e-100 = 1e-300.
    QCOMPARE(solver.last().D2, 0.0);
    QCOMPARE(view.text(ResultField::x2), std::string("0"));
    // Allows a relative error of 1e-15 around 1e-300.
    QVERIFY2(std::fabs(solver.last().x2 / 1e-300 - 1) < 1e-15,
        qPrintable(QString::number(solver.last().x2)));
}

// The same view switches from red to green, and stays green for a repeated click.
void TestSolver::greenAfterRed()
{
    Recorder view;
    Solver solver;
    // A contradiction lights red.
    solver.solve(texts({ "1", "1", "1", "2", "2", "3" }), ',', view);
    QCOMPARE(view.picture(), QString("red"));
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), ',', view);
    QCOMPARE(view.picture(), QString("green"));
    solver.solve(texts({ "5", "1", "7", "2", "1", "4" }), ',', view);
    QCOMPARE(view.picture(), QString("green"));
    // The repeated click still writes its texts, so x1 shows 1.
    QCOMPARE(view.text(ResultField::x1), std::string("1"));
}

// Runs the tests with a QCoreApplication, with no GUI. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
