// SPDX-License-Identifier: GPL-3.0-or-later

// The exact values: products compared exactly across the 128-bit and the unbounded path, and
// quotients rounded once, to a double (ties, subnormals, the end of the range) and to hundredths.

#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "numbers/exact.h"
#include "numbers/number_reading.h"
#include "tests/support/arithmetic_faults.h"

// Registers std::optional<std::int64_t> with Qt's meta-type system so that exactHundredths_data
// can declare a column of that type and QFETCH can read it back.
Q_DECLARE_METATYPE(std::optional<std::int64_t>)

namespace {

// Passes the bytes with their explicit size, so the text needs no terminating NUL. Only
// ReadResult::exact is returned, never the extended value, so operands such as 1e-400 or 1e4900,
// which a double cannot hold, reach the exact functions whole.
Decimal exact(const QByteArray &text)
{
    const ReadResult read = readNumber(std::string_view(text.constData(), text.size()));
    return read.exact;
}

} // namespace

// Each private slot with a _data twin is run once per row that the twin adds. QFETCH and QTEST
// read that row's columns by name.
class TestExact : public QObject
{
    Q_OBJECT

private slots:
    void productsEqual_data();
    void productsEqual();
    void nearestQuotient_data();
    void nearestQuotient();
    void quotientWithin_data();
    void quotientWithin();
    void quotientsOfDoublesAsDivision();
    void exactHundredths_data();
    void exactHundredths();
    void quotientToDigits_data();
    void quotientToDigits();
    void smallFraction_data();
    void smallFraction();
};

// Each row asks whether s lies within 10^unitExponent of p ÷ q, inclusive. For example, 1 ÷ 400 =
// 0.0025: s = 0.0035 is 0.001 away, exactly one unit of 10^-3, so it is within, while 0.0036 is
// 0.0011 away and is not.
void TestExact::quotientWithin_data()
{
    QTest::addColumn<QByteArray>("s");
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<qint64>("unitExponent");
    QTest::addColumn<bool>("within");

    QTest::newRow("exact") << QByteArray("0.5") << QByteArray("1") << QByteArray("2") << qint64(-3)
                           << true;
    QTest::newRow("half a unit above the tie")
        << QByteArray("0.003") << QByteArray("1") << QByteArray("400") << qint64(-3) << true;
    QTest::newRow("one unit exactly")
        << QByteArray("0.0035") << QByteArray("1") << QByteArray("400") << qint64(-3) << true;
    QTest::newRow("beyond one unit")
        << QByteArray("0.0036") << QByteArray("1") << QByteArray("400") << qint64(-3) << false;
    QTest::newRow("negative divisor")
        << QByteArray("-0.5") << QByteArray("1") << QByteArray("-2") << qint64(-3) << true;
    QTest::newRow("wrong sign") << QByteArray("0.5") << QByteArray("1") << QByteArray("-2")
                                << qint64(-3) << false;
    // 1e-16 ÷ 2e-16 is 0.5, so 0 is half a unit away, far beyond 10^-3, even though both operands
    // are tiny.
    QTest::newRow("0 for 0.5") << QByteArray("0") << QByteArray("1e-16") << QByteArray("2e-16")
                               << qint64(-3) << false;
    // 9999999999999999 ÷ 1 lies 1 below 1e16, and 1 ≤ 10^2.
    QTest::newRow("a unit of the 15th digit")
        << QByteArray("1e16") << QByteArray("9999999999999999") << QByteArray("1") << qint64(2)
        << true;
    // The quotient is about 10^-4900, far below the double range. s = 1 is about 1 away, which is
    // too far, while s = 0 in the next row is only 10^-4900 away.
    QTest::newRow("decades apart, far")
        << QByteArray("1") << QByteArray("1") << QByteArray("1e4900") << qint64(-3) << false;
    QTest::newRow("decades apart, near")
        << QByteArray("0") << QByteArray("1") << QByteArray("1e4900") << qint64(-3) << true;
    // The gap 0.0128 is 0.85 units of 10^-2 · 1.5; its leading-digit estimate lies one decade
    // above the bound's, so only the aligned comparison decides.
    QTest::newRow("gap's estimate a decade above the bound's")
        << QByteArray("1") << QByteArray("1.5128") << QByteArray("1.5") << qint64(-2) << true;
}

// |s − p ÷ q| ≤ 10^unitExponent, exactly.
void TestExact::quotientWithin()
{
    QFETCH(QByteArray, s);
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(qint64, unitExponent);
    // The leading :: selects the free function. Inside the slot of the same name, an unqualified
    // call would find the member TestExact::quotientWithin instead.
    QTEST(::quotientWithin(exact(s), exact(p), exact(q), unitExponent), "within");
}

// Each row states whether p·q = r·s holds exactly. For example, 0.1·0.6 = 0.06 = 0.3·0.2, but
// 0.1·0.8 = 0.08 differs from 0.3·0.3 = 0.09, a gap that double products could blur.
void TestExact::productsEqual_data()
{
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<QByteArray>("r");
    QTest::addColumn<QByteArray>("s");
    QTest::addColumn<bool>("equal");

    auto row = [](const char *tag, const char *p, const char *q, const char *r, const char *s,
                   bool equal) {
        QTest::newRow(tag) << QByteArray(p) << QByteArray(q) << QByteArray(r) << QByteArray(s)
                           << equal;
    };
    row("0.1·0.6 = 0.3·0.2", "0.1", "0.6", "0.3", "0.2", true);
    row("0.1·0.9 = 0.3·0.3", "0.1", "0.9", "0.3", "0.3", true);
    row("0.1·0.8 ≠ 0.3·0.3", "0.1", "0.8", "0.3", "0.3", false);
    row("signs differ", "-0.1", "0.6", "0.3", "0.2", false);
    row("both negative", "-0.1", "0.6", "0.3", "-0.2", true);
    row("2·5 = 1·10: a product with a trailing zero", "2", "5", "1", "10", true);
    // Zeros are equal whatever their signs.
    row("zero against zero", "0", "5", "7", "-0", true);
    // 1e-400·1e-400 = 1e-800 is nonzero, so it differs from 0 even though no double could tell
    // them apart.
    row("zero against tiny", "0", "5", "1e-400", "1e-400", false);
    row("1e-400·1e-400 = 1e-800·1", "1e-400", "1e-400", "1e-800", "1", true);
    row("scales 38 apart", "1e-19", "1e-19", "1", "1", false);
    // (10^19 − 1)^2 = 10^38 − 2·10^19 + 1, written out in full as r, fills almost all of 128 bits.
    row("19 digits each, the widest 128-bit products", "9999999999999999999", "9999999999999999999",
        "99999999999999999980000000000000000001", "1", true);
    // 4294967297 = 2^32 + 1: significands of 10 digits whose product, 2^64 + 2^33 + 1, needs
    // more than 64 bits on the 128-bit path.
    row("4294967297·4294967297 = 4294967297·4294967297, above 2^64", "4294967297", "4294967297",
        "4294967297", "4294967297", true);
    // The right-hand product is ten times the left, about 10^39. That exceeds 2^128 ≈ 3.4·10^38,
    // so the comparison must not wrap.
    row("a 38-digit product scaled past 2^128", "9999999999999999999", "9999999999999999999",
        "9999999999999999999", "99999999999999999990", false);
    // 12345678901234567891·3 = 37037036703703703673. With 20 digits, these operands leave the
    // 64-bit significand path.
    row("20 digits", "12345678901234567891", "3", "37037036703703703673", "1", true);
    row("20 digits, one apart", "12345678901234567891", "3", "37037036703703703674", "1", false);
    row("20 digits, decades apart", "12345678901234567891", "3", "37037036703703703673", "10",
        false);
    // 12345678901234567895·20 = 24691357802469135.79·10000 = 246913578024691357900: the
    // significands' products differ by a factor of 10, the exponents (1 and 2) by one.
    row("20 digits against 19, exponents 1 and 2", "12345678901234567895", "20",
        "24691357802469135.79", "10000", true);
    // 2469135780246913578.2·10 = 24691357802469135782 = 12345678901234567891·2. A 20-digit
    // significand is set against a 19-digit one with exponent -1.
    row("20 digits against scaled 19", "12345678901234567891", "2", "2469135780246913578.2", "10",
        true);
}

// The same row is checked three ways: as given, with the two sides swapped, and with the factors
// swapped within each side. The result must not depend on the order of the operands.
void TestExact::productsEqual()
{
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(QByteArray, r);
    QFETCH(QByteArray, s);
    QFETCH(bool, equal);
    QCOMPARE(::productsEqual(exact(p), exact(q), exact(r), exact(s)), equal);
    QCOMPARE(::productsEqual(exact(r), exact(s), exact(p), exact(q)), equal);
    QCOMPARE(::productsEqual(exact(q), exact(p), exact(s), exact(r)), equal);
}

// The quotient column is ignored when a fault is expected, so those rows carry 0. The row lambda
// defaults the fault to Fault::None and tags each row as "p / q".
void TestExact::nearestQuotient_data()
{
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<double>("quotient");
    QTest::addColumn<Fault>("fault");

    auto row = [](const char *p, const char *q, double quotient, Fault fault = Fault::None) {
        QTest::addRow("%s / %s", p, q) << QByteArray(p) << QByteArray(q) << quotient << fault;
    };
    row("1", "3", 1.0 / 3.0);
    row("-2", "3", -2.0 / 3.0);
    row("0", "-7", 0.0);
    // 1 ÷ 1e-400 = 1e400, which is beyond the double range.
    row("1", "1e-400", 0, Fault::Overflow);
    // Both operands lie below the double range, yet their exact quotient is exactly 1.
    row("1e-400", "1e-400", 1);
    row("-0.9999999999999999", "1e-16", -1e16); // the tie 9999999999999999 goes to the even 10^16
    row("9007199254740993", "1", 9007199254740992.0); // 2^53 + 1: a tie, to even
    row("9007199254740995", "1", 9007199254740996.0); // 2^53 + 3: a tie, to even
    row("9007199254740993.000000000000000001", "1", 9007199254740994.0); // just above the tie
    // This text lies just below the midpoint between DBL_MAX and 2^1024, so it rounds down to
    // DBL_MAX.
    row("1.7976931348623158e308", "1", DBL_MAX);
    row("1.7976931348623159e308", "1", 0, Fault::Overflow); // above the midpoint to 2^1024
    // 1e308 ÷ 0.1 = 1e309 overflows, although each operand is itself a double.
    row("1e308", "0.1", 0, Fault::Overflow);
    row("2.2250738585072014e-308", "1", DBL_MIN);
    row("1e-310", "1", 1e-310); // subnormal, rounded once on the subnormal grid
    row("4.9406564584124654e-324", "1", std::numeric_limits<double>::denorm_min());
    // This text is just above half the smallest subnormal, so it rounds up to that subnormal.
    row("2.4703282292062328e-324", "1", std::numeric_limits<double>::denorm_min());
    row("2.4703282292062327e-324", "1", 0.0); // below half the smallest subnormal
    // A quotient of about 10^-4300 rounds to +0.0 without a fault, so underflow is never reported.
    row("1e-4000", "1e300", 0.0);
}

// result starts at -1 so that a call which never assigns it shows up. The bit comparison tells -0
// from +0, so the row 0 / -7 demands +0.0.
void TestExact::nearestQuotient()
{
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(double, quotient);
    QFETCH(Fault, fault);
    double result = -1;
    QCOMPARE(faultOf([&] { result = ::nearestQuotient(exact(p), exact(q)); }), fault);
    if (fault == Fault::None)
        QCOMPARE(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(quotient));
}

// Two integers that are doubles: their quotient rounded once is what the double division gives.
void TestExact::quotientsOfDoublesAsDivision()
{
    // A fixed seed makes every run draw the same 20000 pairs.
    std::uint64_t state = 0x243F6A8885A308D3u;
    // A 64-bit linear congruential step. Dropping the low 11 bits leaves 53 bits, so each drawn
    // integer is exactly representable as a double.
    auto next = [&] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11; // 53 bits
    };
    for (int i = 0; i < 20000; ++i) {
        // A second draw shifts right by 0 to 52 bits, which spreads p over every bit length from 0
        // to 53. p may be 0.
        const auto p = static_cast<std::int64_t>(next() >> (next() % 53));
        // Adding 1 keeps q nonzero. Its largest value, 2^53, is still exact in a double.
        const auto q = static_cast<std::int64_t>(next() >> (next() % 53)) + 1;
        // IEEE double division is correctly rounded, so this is the once-rounded quotient that the
        // exact path must reproduce.
        const double expected = double(p) / double(q);
        // Both scaled alike, so that the decimal exponents are taken apart and put together.
        const double got = ::nearestQuotient(exact(QByteArray::number(qlonglong(p)) + "e-300"),
            exact(QByteArray::number(qlonglong(q)) + "e-300"));
        // The comparison is on bits, so a result that is off by one unit in the last place fails.
        QCOMPARE(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected));
    }
}

// Each row gives 100·p÷q rounded to the nearest integer, ties to even, or nullopt when that
// integer falls outside int64. For example, 92233720368547758.07·100 = 9223372036854775807 =
// INT64_MAX, while ...08 gives 2^63, which is out of range.
void TestExact::exactHundredths_data()
{
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<std::optional<std::int64_t>>("hundredths");

    auto row = [](const char *p, const char *q, std::optional<std::int64_t> hundredths) {
        QTest::addRow("%s / %s", p, q) << QByteArray(p) << QByteArray(q) << hundredths;
    };
    row("1", "8", 12); // 12.5, a tie, to even
    row("3", "8", 38); // 37.5, to even
    row("-1", "8", -12);
    row("1e-400", "8e-400", 12);
    row("1", "3", 33);
    row("2", "3", 67);
    row("0", "1e-400", 0);
    // 1 ÷ 1e-400 = 1e400 hundredths is far beyond int64.
    row("1", "1e-400", std::nullopt);
    row("92233720368547758.07", "1", INT64_MAX);
    row("92233720368547758.075", "1", std::nullopt); // rounds to 2^63
    row("92233720368547758.065", "1", INT64_MAX - 1); // ...806.5 goes to the even ...806
    // -2^63 is still representable, unlike +2^63 in the next row.
    row("-92233720368547758.08", "1", INT64_MIN);
    row("92233720368547758.08", "1", std::nullopt);
    row("1e300", "1e-300", std::nullopt);
}

// Two optionals compare equal when both are empty or both hold the same value.
void TestExact::exactHundredths()
{
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(std::optional<std::int64_t>, hundredths);
    QCOMPARE(::exactHundredths(exact(p), exact(q)), hundredths);
}

// The value column is significand digits followed by "e" and an exponent, with trailing zeros
// gone, so "625e-4" is 0.0625. The exact column is false when rounding to the given count of
// significant digits dropped a nonzero remainder.
void TestExact::quotientToDigits_data()
{
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("value"); // as decimalText writes it
    QTest::addColumn<bool>("exact");

    auto row = [](const char *p, const char *q, int digits, const char *value, bool exact) {
        QTest::addRow("%s / %s to %d", p, q, digits)
            << QByteArray(p) << QByteArray(q) << digits << QByteArray(value) << exact;
    };
    // 0.0625 has three significant digits, so 3, 4 or 12 digits all keep it exact.
    row("1", "16", 12, "625e-4", true);
    row("1", "16", 4, "625e-4", true);
    row("1", "16", 3, "625e-4", true);
    row("1", "16", 2, "63e-3", false); // 0.0625 to two digits, half away from zero
    row("-1", "16", 2, "-63e-3", false);
    // To one digit, 0.0625 leaves a remainder of 0.0025, which is less than half of 0.01, so the
    // result is 0.06.
    row("1", "16", 1, "6e-2", false);
    row("1", "3", 12, "333333333333e-12", false);
    row("2", "3", 5, "66667e-5", false);
    row("-3.2", "13.6", 15, "-235294117647059e-15", false);
    row("9995", "1000", 3, "1e1", false); // 9.995 carries into a new digit
    row("9994", "1000", 3, "999e-2", false);
    // The quotient 10^324 is exact even though it lies beyond the double range.
    row("1", "1e-324", 12, "1e324", true);
    row("1e300", "3e-300", 15, "333333333333333e585", false);
    row("0", "7", 12, "0", true);
    row("123456789012", "1", 12, "123456789012", true);
    // 1234567890123 to 12 digits is 123456789012.3. The dropped 3 rounds down and the exponent
    // becomes 1.
    row("1234567890123", "1", 12, "123456789012e1", false);
    // 123456789012.5 is a tie, and it goes away from zero to 123456789013.
    row("1234567890125", "10", 12, "123456789013", false);
    row("1", "1048576", 14, "95367431640625e-20", true); // 2^−20
    // 2^-20 = 9.5367431640625e-7 has 14 digits. At 13 digits the final 5 is a tie, so ...406
    // becomes ...4063.
    row("1", "1048576", 13, "9536743164063e-19", false);
}

// The rounded value is compared through its decimalText, and its exact flag is compared
// separately.
void TestExact::quotientToDigits()
{
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(int, digits);
    const RoundedQuotient got = ::quotientToDigits(exact(p), exact(q), digits);
    QTEST(QByteArray::fromStdString(decimalText(got.value)), "value");
    QTEST(got.exact, "exact");
}

// Each row gives p÷q as a reduced fraction whose numerator and denominator fit in the given number
// of digits, or an empty text when none fits. For example, -3.2 ÷ 13.6 = -32/136 = -4/17, and the
// sign is the same whichever operand carries it. 999999 fits in 6 digits but 1000000 does not.
void TestExact::smallFraction_data()
{
    QTest::addColumn<QByteArray>("p");
    QTest::addColumn<QByteArray>("q");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("fraction"); // empty: none

    auto row = [](const char *p, const char *q, int digits, const char *fraction) {
        QTest::addRow("%s / %s within %d", p, q, digits)
            << QByteArray(p) << QByteArray(q) << digits << QString(fraction);
    };
    row("1", "3", 6, "1/3");
    row("-3.2", "13.6", 6, "-4/17");
    row("3.2", "-13.6", 6, "-4/17");
    row("-3.2", "-13.6", 6, "4/17");
    row("1", "999999", 6, "1/999999");
    row("1", "1000000", 6, "");
    row("999998", "7", 6, "999998/7");
    row("1000000", "7", 6, "");
    // 0.5 ÷ 0.000001 = 500000, an integer, so its denominator is 1.
    row("0.5", "0.000001", 6, "500000/1");
    row("1e-20", "3e-20", 6, "1/3");
    row("2e29", "1", 9, "");
    row("1", "5e28", 9, "");
    row("1", "16e-8", 9, "6250000/1");
    // Zero comes back as 0/1 rather than as no fraction.
    row("0", "7", 6, "0/1");
    // The 27-digit operands reduce exactly to 1/2, because the denominator is exactly twice the
    // numerator.
    row("123456789123456789123456789", "246913578246913578246913578", 6, "1/2");
    row("1", "1e-300", 6, "");
}

// The sign is written from the negative flag before numerator/denominator. No fraction yields a
// null QString, which compares equal to the empty text in the column.
void TestExact::smallFraction()
{
    QFETCH(QByteArray, p);
    QFETCH(QByteArray, q);
    QFETCH(int, digits);
    const std::optional<Fraction> got = ::smallFraction(exact(p), exact(q), digits);
    const QString text = got
        ? QString("%1%2/%3").arg(got->negative ? "-" : "").arg(got->numerator).arg(got->denominator)
        : QString();
    QTEST(text, "fraction");
}

// This supplies main() with a non-GUI application object. The .moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestExact)
#include "tst_exact.moc"
