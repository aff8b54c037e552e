// The checked arithmetic, storing as a double, the roundings and the number formatting.

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "arithmetic_fixture.h"
#include "solver/formatting.h"
#include "solver/rounding.h"

// Lets long double serve as a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(long double)

namespace {
// Used where an infinite operand should fault (inf − inf, 0 · inf) or pass through (inf − 1).
constexpr long double inf = std::numeric_limits<long double>::infinity();
constexpr long double quietNaN = std::numeric_limits<long double>::quiet_NaN();
// The largest finite long double: doubling it, or dividing it by 1e-10, leaves the extended range.
constexpr long double maxExtended = std::numeric_limits<long double>::max();
} // namespace

class TestRoundingFormatting : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function: a test that changed the FPU control word and left it changed
    // fails the next test here.
    void init() { QCOMPARE(currentControlWord(), arithmeticControlWord); }
    // Runs after each test function, including one that stopped early on a failed QCOMPARE, so the
    // word loaded in faultRestoresSettings never reaches the next test.
    void cleanup() { setArithmeticSettings(); }

    void arithmeticFaults_data();
    void arithmeticFaults();
    void faultRestoresSettings();
    void storing_data();
    void storing();
    void normalDoubles_data();
    void normalDoubles();
    void roundingToInteger_data();
    void roundingToInteger();
    void roundingToDecimals_data();
    void roundingToDecimals();
    void roundingToPixel_data();
    void roundingToPixel();
    void formatting_data();
    void formatting();
    void formattingRefusesNonFinite();
    void roundedFormattingMatchesTheLongWay();
};

// The op character picks the operator; any character other than '+', '-' or '*' divides.
void TestRoundingFormatting::arithmeticFaults_data()
{
    QTest::addColumn<char>("op");
    QTest::addColumn<long double>("x");
    QTest::addColumn<long double>("y");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("1 + 2") << '+' << 1.0L << 2.0L << Fault::None;
    QTest::newRow("max + max") << '+' << maxExtended << maxExtended << Fault::Overflow;
    QTest::newRow("inf - inf") << '-' << inf << inf << Fault::InvalidOp;
    QTest::newRow("inf - 1") << '-' << inf << 1.0L << Fault::None;
    QTest::newRow("max * 2") << '*' << maxExtended << 2.0L << Fault::Overflow;
    QTest::newRow("0 * inf") << '*' << 0.0L << inf << Fault::InvalidOp;
    // 1e-3000 squared is 1e-6000, below the extended range, yet the expected fault is None:
    // underflow is not reported.
    QTest::newRow("tiny * tiny underflows") << '*' << 1e-3000L << 1e-3000L << Fault::None;
    QTest::newRow("1 / 0") << '/' << 1.0L << 0.0L << Fault::ZeroDivide;
    // The sign of the zero divisor makes no difference: it is still a division by zero.
    QTest::newRow("-1 / -0") << '/' << -1.0L << -0.0L << Fault::ZeroDivide;
    QTest::newRow("0 / 0") << '/' << 0.0L << 0.0L << Fault::InvalidOp;
    QTest::newRow("inf / inf") << '/' << inf << inf << Fault::InvalidOp;
    QTest::newRow("max / tiny") << '/' << maxExtended << 1e-10L << Fault::Overflow;
    // A quiet NaN operand passes through without InvalidOp, unlike the rows that make a NaN from
    // ordinary operands (0 · inf, inf − inf, 0 / 0, inf / inf).
    QTest::newRow("NaN + 1 propagates") << '+' << quietNaN << 1.0L << Fault::None;
}

void TestRoundingFormatting::arithmeticFaults()
{
    QFETCH(char, op);
    QFETCH(long double, x);
    QFETCH(long double, y);
    QFETCH(Fault, fault);
    // The operands are wrapped in Extended so its checked operators run; plain long double
    // arithmetic throws no C++ exception.
    const Extended X = x, Y = y;
    QCOMPARE(faultOf([&] {
        switch (op) {
        case '+':
            (void)(X + Y);
            break;
        case '-':
            (void)(X - Y);
            break;
        case '*':
            (void)(X * Y);
            break;
        // Reached by '/' in every row.
        default:
            (void)(X / Y);
        }
    }),
        fault);
}

void TestRoundingFormatting::faultRestoresSettings()
{
    // Round toward zero, 53-bit precision: a fault must bring back the settings.
    const std::uint16_t other = 0x0E7F;
    // Loads the control word with the x87 fldcw instruction itself, not through
    // setArithmeticSettings, so the check below depends only on what the faulting division
    // restores.
    asm volatile("fldcw %0" : : "m"(other));
    QCOMPARE(currentControlWord(), other);
    // faultOf catches the ZeroDivide, so the control word must already be back to
    // arithmeticControlWord when the exception leaves the operator.
    QCOMPARE(faultOf([] { (void)(Extended(1.0L) / Extended(0.0L)); }), Fault::ZeroDivide);
    QCOMPARE(currentControlWord(), arithmeticControlWord);

    // The messages, as the fault display gets them.
    QCOMPARE(
        QString::fromUtf8(EInvalidOp().what()), QStringLiteral("Ungültige Gleitkommaoperation"));
    // what() yields UTF-8 bytes, so each message is decoded with fromUtf8 before it is compared
    // with the German text.
    QCOMPARE(
        QString::fromUtf8(EZeroDivide().what()), QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(QString::fromUtf8(EOverflow().what()), QStringLiteral("Gleitkommaüberlauf"));
}

void TestRoundingFormatting::storing_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("1e400 overflows") << 1e400L << 0.0 << Fault::Overflow;
    QTest::newRow("-1e400 overflows") << -1e400L << 0.0 << Fault::Overflow;
    // 1e-400 is below the smallest subnormal double; it is stored as 0 with no fault, as underflow
    // is not reported.
    QTest::newRow("1e-400 is 0") << 1e-400L << 0.0 << Fault::None;
    QTest::newRow("subnormal") << 1e-310L << 1e-310 << Fault::None;
    // Only finite values beyond the double range overflow; an infinity is stored as infinity.
    QTest::newRow("infinity stays") << inf << HUGE_VAL << Fault::None;
    QTest::newRow("DBL_MAX") << static_cast<long double>(DBL_MAX) << DBL_MAX << Fault::None;
    // Half a unit above DBL_MAX rounds to even, which is beyond the range.
    QTest::newRow("DBL_MAX + half ulp")
        << static_cast<long double>(DBL_MAX) + 0x1p970L << 0.0 << Fault::Overflow;
    // The spacing of doubles at DBL_MAX is 2^971, so DBL_MAX + 2^970 is the midpoint; 2^960 below
    // it, the nearest double is DBL_MAX.
    QTest::newRow("just below DBL_MAX + half ulp")
        << static_cast<long double>(DBL_MAX) + 0x1p970L - 0x1p960L << DBL_MAX << Fault::None;
    QTest::newRow("1/3 nearest") << 1.0L / 3.0L << 1.0 / 3.0 << Fault::None;
}

void TestRoundingFormatting::storing()
{
    QFETCH(long double, value);
    QFETCH(double, stored);
    QFETCH(Fault, fault);
    // −1 is not the stored value of any row, so a store that never assigned would be caught.
    double result = -1;
    QCOMPARE(faultOf([&] { result = storeDouble(value); }), fault);
    if (fault == Fault::None)
        QCOMPARE(result, stored);
    // The store that never faults agrees with it: an overflow gives the infinity of the value's
    // sign.
    QCOMPARE(roundToDouble(value),
        fault == Fault::None ? stored
            : value > 0      ? HUGE_VAL
                             : -HUGE_VAL);
}

// The rows expect true only for finite, nonzero values of magnitude DBL_MIN or more; zeros of
// either sign, subnormals, infinity and NaN give false.
void TestRoundingFormatting::normalDoubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("normal");
    QTest::newRow("1") << 1.0 << true;
    QTest::newRow("-DBL_MAX") << -DBL_MAX << true;
    QTest::newRow("DBL_MIN") << DBL_MIN << true;
    QTest::newRow("below DBL_MIN") << DBL_MIN / 2 << false;
    QTest::newRow("smallest subnormal") << -5e-324 << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("-0") << -0.0 << false;
    QTest::newRow("infinity") << HUGE_VAL << false;
    QTest::newRow("NaN") << std::nan("") << false;
}

void TestRoundingFormatting::normalDoubles()
{
    QFETCH(double, value);
    QFETCH(bool, normal);
    QCOMPARE(isNormalDouble(value), normal);
}

void TestRoundingFormatting::roundingToInteger_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::addColumn<Fault>("fault");

    // Halves round to the even neighbour: 2.5 to 2, 3.5 to 4, −2.5 to −2.
    QTest::newRow("2.5") << 2.5L << qint64(2) << Fault::None;
    QTest::newRow("3.5") << 3.5L << qint64(4) << Fault::None;
    QTest::newRow("-2.5") << -2.5L << qint64(-2) << Fault::None;
    QTest::newRow("-0.4") << -0.4L << qint64(0) << Fault::None;
    QTest::newRow("-2^63 is valid")
        << -0x1p63L << std::numeric_limits<qint64>::min() << Fault::None;
    QTest::newRow("2^63 - 1") << 0x1p63L - 1 << std::numeric_limits<qint64>::max() << Fault::None;
    // 2^63 − 0.5 is exact in extended and is a tie between 2^63 − 1 (odd) and 2^63 (even); the
    // even choice lies beyond the qint64 maximum.
    QTest::newRow("2^63 - 0.5 rounds to 2^63") << 0x1p63L - 0.5L << qint64(0) << Fault::InvalidOp;
    QTest::newRow("2^63") << 0x1p63L << qint64(0) << Fault::InvalidOp;
    // −2^63 − 1 still fits the 64-bit significand exactly, one below the qint64 minimum.
    QTest::newRow("-2^63 - 1") << -0x1p63L - 1 << qint64(0) << Fault::InvalidOp;
    QTest::newRow("infinity") << inf << qint64(0) << Fault::InvalidOp;
    QTest::newRow("NaN") << quietNaN << qint64(0) << Fault::InvalidOp;
}

void TestRoundingFormatting::roundingToInteger()
{
    QFETCH(long double, value);
    QFETCH(qint64, rounded);
    QFETCH(Fault, fault);
    std::int64_t result = -1;
    QCOMPARE(faultOf([&] { result = roundToInt64(value); }), fault);
    if (fault == Fault::None)
        QCOMPARE(qint64(result), rounded);
}

void TestRoundingFormatting::roundingToDecimals_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("factor");
    QTest::addColumn<double>("stored");
    QTest::addColumn<Fault>("fault");

    // factor 1000 keeps three decimals and 100 keeps two.
    QTest::newRow("0.125 to 2: the tie 12.5 gives 12") << 0.125L << 100 << 0.12 << Fault::None;
    // The double nearest 0.0025 lies above it, and the extended product keeps it above 2.5.
    QTest::newRow("double 0.0025 to 3 gives 0.003")
        << static_cast<long double>(0.0025) << 1000 << 0.003 << Fault::None;
    QTest::newRow("1/3 to 3") << static_cast<long double>(1.0 / 3.0) << 1000 << 0.333
                              << Fault::None;
    QTest::newRow("0.5 unchanged") << 0.5L << 1000 << 0.5 << Fault::None;
    // −0.0001 · 1000 = −0.1 rounds to a zero, which must come back without its sign;
    // roundingToDecimals checks the sign bit.
    QTest::newRow("-0.0001 gives an unsigned 0") << -0.0001L << 1000 << 0.0 << Fault::None;
    // Beyond the 64-bit range times the factor the value is whole already and stays itself.
    QTest::newRow("1e16 to 3 stays itself") << 1e16L << 1000 << 1e16 << Fault::None;
    QTest::newRow("1e17 to 2 stays itself") << 1e17L << 100 << 1e17 << Fault::None;
    QTest::newRow("-1e300 to 3 stays itself") << -1e300L << 1000 << -1e300 << Fault::None;
    // (2^63 / 1000 + 1) · 1000 exceeds 2^63 by 1000, so this value takes the stay-itself path.
    QTest::newRow("2^63 / 1000 + 1 stays itself")
        << 0x1p63L / 1000 + 1 << 1000 << double(0x1p63L / 1000 + 1) << Fault::None;
    // 9e15 · 1000 = 9e18 is below 2^63 ≈ 9.22e18, so this value goes through the 64-bit rounding;
    // the next row gives the same product with factor 100.
    QTest::newRow("9e15 to 3 is in range") << 9e15L << 1000 << 9e15 << Fault::None;
    QTest::newRow("9e16 to 2 is in range") << 9e16L << 100 << 9e16 << Fault::None;
    // The rounding leaves 1e400 alone; only storeDouble faults on it.
    QTest::newRow("1e400 to 3 overflows when stored") << 1e400L << 1000 << 0.0 << Fault::Overflow;
}

void TestRoundingFormatting::roundingToDecimals()
{
    QFETCH(long double, value);
    QFETCH(int, factor);
    QFETCH(double, stored);
    QFETCH(Fault, fault);
    double result = -1;
    QCOMPARE(faultOf([&] { result = storeDouble(::roundToDecimals(value, factor)); }), fault);
    if (fault != Fault::None)
        return;
    QCOMPARE(result, stored);
    // For the 0 rows the result must be +0; for negative rows the sign bit must be set.
    QCOMPARE(std::signbit(result), stored < 0); // no negative zero
}

void TestRoundingFormatting::roundingToPixel_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<Fault>("fault");
    // The data set also compares roundToInt32, which gives no value where roundToPixel wraps.
    QTest::addColumn<bool>("fits"); // rounds into the 32-bit range, without wrapping

    const int min = std::numeric_limits<int>::min(), max = std::numeric_limits<int>::max();
    QTest::newRow("46.5 ties to 46") << 46.5L << 46 << Fault::None << true;
    QTest::newRow("-1") << -1.0L << -1 << Fault::None << true;
    // 2^32 + 16 wraps modulo 2^32 to 16 with no fault, while roundToInt32 reports no fit.
    QTest::newRow("2^32 + 16 wraps to 16") << 0x1p32L + 16 << 16 << Fault::None << false;
    QTest::newRow("2^31 wraps to -2^31") << 0x1p31L << min << Fault::None << false;
    QTest::newRow("-2^31 - 1 wraps") << -0x1p31L - 1 << max << Fault::None << false;
    // −1.45e19 lies below −2^63 ≈ −9.22e18, so it does not round into 64 bits and roundToPixel
    // faults instead of wrapping.
    QTest::newRow("-1.45e19 out of range") << -1.45e19L << 0 << Fault::InvalidOp << false;
    // The ends of the 32-bit range, ties to even included.
    QTest::newRow("-2^31 - 0.5 ties to -2^31") << -0x1p31L - 0.5L << min << Fault::None << true;
    // 2^-32 below the tie is still exact in extended; it rounds to −2^31 − 1, which wraps to the
    // int maximum.
    QTest::newRow("below -2^31 - 0.5 wraps")
        << -0x1p31L - 0.5L - 0x1p-32L << max << Fault::None << false;
    // The tie between 2^31 − 1 (odd) and 2^31 (even) picks 2^31, one beyond the int maximum, which
    // wraps to the minimum.
    QTest::newRow("2^31 - 0.5 ties to 2^31, wraps")
        << 0x1p31L - 0.5L << min << Fault::None << false;
    QTest::newRow("below 2^31 - 0.5") << 0x1p31L - 0.5L - 0x1p-32L << max << Fault::None << true;
    QTest::newRow("infinity") << -inf << 0 << Fault::InvalidOp << false;
    QTest::newRow("NaN") << quietNaN << 0 << Fault::InvalidOp << false;
}

void TestRoundingFormatting::roundingToPixel()
{
    QFETCH(long double, value);
    QFETCH(int, pixel);
    QFETCH(Fault, fault);
    QFETCH(bool, fits);
    std::int32_t result = -1;
    QCOMPARE(faultOf([&] { result = ::roundToPixel(value); }), fault);
    if (fault == Fault::None)
        QCOMPARE(result, pixel);
    const std::optional<std::int32_t> unwrapped = roundToInt32(value);
    QCOMPARE(unwrapped.has_value(), fits);
    if (fits)
        QCOMPARE(*unwrapped, pixel);
    // roundToPixel faults in exactly the rows where roundsIntoInt64 is false.
    QCOMPARE(roundsIntoInt64(value), fault == Fault::None);
}

// Each value is formatted with a comma and with a point separator; the rows keep at most 15
// significant digits, use no grouping, print −0 as 0 and switch to E notation with a
// two-digit-minimum exponent from 1e15 up and below 0.0001.
void TestRoundingFormatting::formatting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    QTest::newRow("0") << 0.0 << "0"
                       << "0";
    QTest::newRow("-0") << -0.0 << "0"
                        << "0";
    QTest::newRow("2") << 2.0 << "2"
                       << "2";
    QTest::newRow("-1") << -1.0 << "-1"
                        << "-1";
    QTest::newRow("0.5") << 0.5 << "0,5"
                         << "0.5";
    QTest::newRow("0.333") << 0.333 << "0,333"
                           << "0.333";
    QTest::newRow("0.12") << 0.12 << "0,12"
                          << "0.12";
    QTest::newRow("1/3") << 1.0 / 3.0 << "0,333333333333333"
                         << "0.333333333333333";
    // The double sum is just above 0.3; cut to 15 significant digits it prints as 0,3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0,3"
                               << "0.3";
    QTest::newRow("no grouping") << 123456.789 << "123456,789"
                                 << "123456.789";
    QTest::newRow("15 digits plain") << 999999999999999.0 << "999999999999999"
                                     << "999999999999999";
    QTest::newRow("1E+15") << 1e15 << "1E+15"
                           << "1E+15";
    QTest::newRow("-9.2E+16") << -9.2e16 << "-9,2E+16"
                              << "-9.2E+16";
    // 2^53 = 9007199254740992 has 16 digits; the 16th, 2, is dropped and the text turns to E
    // notation.
    QTest::newRow("2^53") << 9007199254740992.0 << "9,00719925474099E+15"
                          << "9.00719925474099E+15";
    QTest::newRow("1E+300") << 1e300 << "1E+300"
                            << "1E+300";
    QTest::newRow("0.0001 plain") << 0.0001 << "0,0001"
                                  << "0.0001";
    QTest::newRow("1E-05") << 0.00001 << "1E-05"
                           << "1E-05";
    QTest::newRow("subnormal") << 5e-324 << "4,94065645841247E-324"
                               << "4.94065645841247E-324";
}

void TestRoundingFormatting::formatting()
{
    QFETCH(double, value);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(QString::fromStdString(formatNumber(value, ',')), german);
    QCOMPARE(QString::fromStdString(formatNumber(value, '.')), english);
}

// Infinity and NaN raise InvalidOp rather than yield text.
void TestRoundingFormatting::formattingRefusesNonFinite()
{
    QCOMPARE(faultOf([] { (void)formatNumber(HUGE_VAL, ','); }), Fault::InvalidOp);
    QCOMPARE(faultOf([] { (void)formatNumber(std::nan(""), ','); }), Fault::InvalidOp);
}

void TestRoundingFormatting::roundedFormattingMatchesTheLongWay()
{
    // The short way for rounded values must give exactly the text of rounding, storing and
    // formatting, over every magnitude, both factors and both signs, and fault alike.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int compared = 0;
    for (int i = 0; i < 50000; ++i) {
        // next() % 40 gives 0..39, so exponents run from −8 to 31.
        const int exponent = int(next() % 40) - 8; // 10^-8 … 10^31
        // The top 53 bits over 2^53 give a mantissa in [0, 1) that a double holds exactly.
        const double mantissa = double(next() >> 11) / double(1ull << 53);
        double value = mantissa * std::pow(10.0, exponent);
        if (next() & 1)
            value = -value;
        if (i % 7 == 0) // halves and ties of the last decimal
            value = std::round(value * 2000) / 2000;
        for (const int factor : { 1000, 100 }) {
            std::string shortWay, longWay;
            const Fault shortFault = faultOf([&] { shortWay = formatRounded(value, factor, ','); });
            const Fault longFault = faultOf([&] {
                longWay = formatNumber(storeDouble(::roundToDecimals(value, factor)), ',');
            });
            // When both ways fault, both strings stay empty, so the text comparison below also
            // passes.
            QCOMPARE(shortFault, longFault);
            // The value is printed with 17 significant digits, enough to give back the exact
            // double.
            if (shortWay != longWay)
                QFAIL(qPrintable(
                    QString("%1 × %2: %3 vs %4")
                        .arg(value, 0, 'g', 17)
                        .arg(factor)
                        .arg(QString::fromStdString(shortWay), QString::fromStdString(longWay))));
            ++compared;
        }
    }
    // 50000 values times the two factors: no pass may be skipped.
    QCOMPARE(compared, 100000);
    // −0.0004 · 1000 = −0.4 rounds to zero and is printed unsigned.
    QCOMPARE(QString::fromStdString(formatRounded(-0.0004L, 1000, ',')), QString("0"));
    // −1234.5 · 100 = −123450; the trailing zero is dropped, leaving −1234,5.
    QCOMPARE(QString::fromStdString(formatRounded(-1234.5L, 100, ',')), QString("-1234,5"));
    QCOMPARE(QString::fromStdString(formatRounded(0.05L, 1000, '.')), QString("0.05"));
}

// Builds a main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestRoundingFormatting)
#include "tst_rounding_formatting.moc"
