// SPDX-License-Identifier: GPL-3.0-or-later

// The checked arithmetic, storing as a double, the roundings and the number formatting.

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "numbers/formatting.h"
#include "numbers/rounding.h"
#include "tests/support/arithmetic_faults.h"

namespace {
// The extended constants are built from raw sign-and-exponent and significand fields. The fault
// rows rely on maxExtended being the largest finite value, which is why max + max overflows.
constexpr Extended inf = Extended::fromBits(0x7FFF, 0x8000000000000000);
constexpr Extended quietNaN = Extended::fromBits(0x7FFF, 0xC000000000000000);
constexpr Extended maxExtended = Extended::fromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// minNormal · minNormal underflows, and the arithmeticFaults row expects no fault from that.
constexpr Extended minNormal = Extended::fromBits(0x0001, 0x8000000000000000);
// 2^e, exactly, for a normal e (−16382 … 16383).
Extended power2(int e)
{
    // The biased exponent 16383 + e with only the top significand bit set gives exactly 2^e. For
    // example, power2(0) has field 16383 and equals 1.
    return Extended::fromBits(static_cast<std::uint16_t>(16383 + e), 0x8000000000000000);
}
} // namespace

// Covers the fault-raising Extended operators, storing an extended value into a double, rounding
// to integers, decimals and pixels, and text formatting with either decimal separator.
class TestRoundingFormatting : public QObject
{
    Q_OBJECT

private slots:

    void arithmeticFaults_data();
    void arithmeticFaults();
    void faultMessages();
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

// Each row applies one operator to x and y and expects faultOf to report the given Fault. Quiet
// NaN operands propagate without a fault even when dividing by zero, and infinity divided by zero
// gives no fault either.
void TestRoundingFormatting::arithmeticFaults_data()
{
    QTest::addColumn<char>("op");
    QTest::addColumn<Extended>("x");
    QTest::addColumn<Extended>("y");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("1 + 2") << '+' << Extended(1) << Extended(2) << Fault::None;
    QTest::newRow("max + max") << '+' << maxExtended << maxExtended << Fault::Overflow;
    QTest::newRow("inf - inf") << '-' << inf << inf << Fault::InvalidOp;
    QTest::newRow("inf - 1") << '-' << inf << Extended(1) << Fault::None;
    QTest::newRow("max * 2") << '*' << maxExtended << Extended(2) << Fault::Overflow;
    QTest::newRow("0 * inf") << '*' << Extended(0) << inf << Fault::InvalidOp;
    QTest::newRow("tiny * tiny underflows") << '*' << minNormal << minNormal << Fault::None;
    QTest::newRow("1 / 0") << '/' << Extended(1) << Extended(0) << Fault::ZeroDivide;
    // Dividing by -0 reports ZeroDivide just as +0 does.
    QTest::newRow("-1 / -0") << '/' << Extended(-1) << Extended(-0.0) << Fault::ZeroDivide;
    QTest::newRow("inf / 0 is inf") << '/' << inf << Extended(0) << Fault::None;
    QTest::newRow("0 / 0") << '/' << Extended(0) << Extended(0) << Fault::InvalidOp;
    QTest::newRow("inf / inf") << '/' << inf << inf << Fault::InvalidOp;
    QTest::newRow("max / tiny") << '/' << maxExtended << Extended(1e-10) << Fault::Overflow;
    QTest::newRow("NaN + 1 propagates") << '+' << quietNaN << Extended(1) << Fault::None;
    QTest::newRow("NaN / 0 propagates") << '/' << quietNaN << Extended(0) << Fault::None;
}

void TestRoundingFormatting::arithmeticFaults()
{
    QFETCH(char, op);
    QFETCH(Extended, x);
    QFETCH(Extended, y);
    QFETCH(Fault, fault);
    const Extended X = x, Y = y;
    // Only whether the operation raises matters, so each result is discarded. Any op other than
    // '+', '-' or '*' falls to the default branch and divides.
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
        default:
            (void)(X / Y);
        }
    }),
        fault);
}

// The messages carry non-ASCII letters, so what() is decoded as UTF-8 before the comparison.
void TestRoundingFormatting::faultMessages()
{
    // The messages, as the fault display gets them.
    QCOMPARE(
        QString::fromUtf8(EInvalidOp().what()), QStringLiteral("Ungültige Gleitkommaoperation"));
    QCOMPARE(
        QString::fromUtf8(EZeroDivide().what()), QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(QString::fromUtf8(EOverflow().what()), QStringLiteral("Gleitkommaüberlauf"));
}

// storeDouble rounds an extended value to a double once, to nearest with ties to even. Overflow
// faults, while results that underflow to zero or to subnormals do not. Signs are kept, so -1e-400
// is stored as -0.
void TestRoundingFormatting::storing_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("1e400 overflows") << Extended(1e300) * Extended(1e100) << 0.0 << Fault::Overflow;
    QTest::newRow("-1e400 overflows")
        << Extended(-1e300) * Extended(1e100) << 0.0 << Fault::Overflow;
    QTest::newRow("1e-400 is 0") << Extended(1e-300) * Extended(1e-100) << 0.0 << Fault::None;
    QTest::newRow("-1e-400 is -0") << Extended(-1e-300) * Extended(1e-100) << -0.0 << Fault::None;
    QTest::newRow("subnormal") << Extended(1e-310) << 1e-310 << Fault::None;
    // On the subnormal grid of doubles: 2.5 and 3.5 units of 2^-1074 are ties, to even.
    QTest::newRow("subnormal tie to even down")
        << Extended(5) * power2(-1075) << std::ldexp(2.0, -1074) << Fault::None;
    QTest::newRow("subnormal tie to even up")
        << Extended(7) * power2(-1075) << std::ldexp(4.0, -1074) << Fault::None;
    QTest::newRow("half the smallest subnormal is 0") << power2(-1075) << 0.0 << Fault::None;
    // 2^-1138 lies 63 bits below 2^-1075, so the sum is exact in a 64-bit significand. It sits
    // just above the tie and rounds up to one unit.
    QTest::newRow("just above half the smallest subnormal")
        << power2(-1075) + power2(-1138) << std::ldexp(1.0, -1074) << Fault::None;
    // DBL_MIN = 2^-1022. Just below it, doubles step by 2^-1074, and 2^-1080 is less than half a
    // step, so the value rounds up to DBL_MIN.
    QTest::newRow("rounds up to the smallest normal")
        << Extended(DBL_MIN) - power2(-1080) << DBL_MIN << Fault::None;
    QTest::newRow("infinity stays") << inf << HUGE_VAL << Fault::None;
    QTest::newRow("DBL_MAX") << Extended(DBL_MAX) << DBL_MAX << Fault::None;
    // Half a unit above DBL_MAX rounds to even, which is beyond the range.
    QTest::newRow("DBL_MAX + half ulp")
        << Extended(DBL_MAX) + power2(970) << 0.0 << Fault::Overflow;
    // 2^969 is a quarter of a unit, so the value rounds back down to DBL_MAX.
    QTest::newRow("DBL_MAX + less than half ulp")
        << Extended(DBL_MAX) + power2(969) << DBL_MAX << Fault::None;
    QTest::newRow("just below DBL_MAX + half ulp")
        << Extended(DBL_MAX) + power2(970) - power2(960) << DBL_MAX << Fault::None;
    QTest::newRow("1/3 nearest") << Extended(1) / Extended(3) << 1.0 / 3.0 << Fault::None;
}

// result starts at -1 and is checked only when no fault is expected. The signbit check adds the
// sign of zero to the comparison.
void TestRoundingFormatting::storing()
{
    QFETCH(Extended, value);
    QFETCH(double, stored);
    QFETCH(Fault, fault);
    double result = -1;
    QCOMPARE(faultOf([&] { result = storeDouble(value); }), fault);
    if (fault == Fault::None) {
        QCOMPARE(result, stored);
        QCOMPARE(std::signbit(result), std::signbit(stored));
    }
    // The store that never faults agrees with it: an overflow gives the infinity of the value's
    // sign.
    QCOMPARE(roundToDouble(value),
        fault == Fault::None ? stored
            : value > 0      ? HUGE_VAL
                             : -HUGE_VAL);
}

// isNormalDouble must be true only for finite, nonzero, non-subnormal doubles. Both zeros, the
// subnormals, infinity and NaN are all false.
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

// roundToInt64 rounds to nearest with ties to even and reports InvalidOp when the rounded value
// leaves int64, or for infinity and NaN. For example, 2^63 − 0.5 is itself below 2^63, but its tie
// goes to the even 2^63, which is out of range.
void TestRoundingFormatting::roundingToInteger_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("2.5") << Extended(2.5) << qint64(2) << Fault::None;
    QTest::newRow("3.5") << Extended(3.5) << qint64(4) << Fault::None;
    QTest::newRow("-2.5") << Extended(-2.5) << qint64(-2) << Fault::None;
    QTest::newRow("-0.4") << Extended(-0.4) << qint64(0) << Fault::None;
    // 0.5 + 2^-64 is exact in the extended format, since 2^-64 lies 63 bits below 0.5. Being just
    // above the tie, it rounds up.
    QTest::newRow("0.5 + 2^-64 rounds up")
        << Extended(0.5) + power2(-64) << qint64(1) << Fault::None;
    QTest::newRow("smallest subnormal") << Extended::fromBits(0, 1) << qint64(0) << Fault::None;
    QTest::newRow("-2^63 is valid")
        << Extended(-0x1p63) << std::numeric_limits<qint64>::min() << Fault::None;
    QTest::newRow("2^63 - 1") << Extended(0x1p63) - Extended(1)
                              << std::numeric_limits<qint64>::max() << Fault::None;
    // 2^62 + 0.5 is exact, and the tie goes to the even 2^62.
    QTest::newRow("2^62 + 0.5 ties to even")
        << Extended(0x1p62) + Extended(0.5) << (qint64(1) << 62) << Fault::None;
    QTest::newRow("2^63 - 0.5 rounds to 2^63")
        << Extended(0x1p63) - Extended(0.5) << qint64(0) << Fault::InvalidOp;
    QTest::newRow("2^63") << Extended(0x1p63) << qint64(0) << Fault::InvalidOp;
    // -2^63 − 1 is exact in extended precision and lies one below INT64_MIN.
    QTest::newRow("-2^63 - 1") << Extended(-0x1p63) - Extended(1) << qint64(0) << Fault::InvalidOp;
    QTest::newRow("infinity") << inf << qint64(0) << Fault::InvalidOp;
    QTest::newRow("NaN") << quietNaN << qint64(0) << Fault::InvalidOp;
}

// result starts at -1 and is compared only when no fault is expected.
void TestRoundingFormatting::roundingToInteger()
{
    QFETCH(Extended, value);
    QFETCH(qint64, rounded);
    QFETCH(Fault, fault);
    std::int64_t result = -1;
    QCOMPARE(faultOf([&] { result = roundToInt64(value); }), fault);
    if (fault == Fault::None)
        QCOMPARE(qint64(result), rounded);
}

// roundToDecimals rounds to 3 or 2 decimals, ties to even, and each result is then stored as a
// double. For example, 0.125·100 = 12.5 is a tie, which gives 12 and so 0.12.
void TestRoundingFormatting::roundingToDecimals_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<Decimals>("decimals");
    QTest::addColumn<double>("stored");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("0.125 to 2: the tie 12.5 gives 12")
        << Extended(0.125) << Decimals::two << 0.12 << Fault::None;
    // The double nearest 0.0025 lies above it, and the extended product keeps it above 2.5.
    QTest::newRow("double 0.0025 to 3 gives 0.003")
        << Extended(0.0025) << Decimals::three << 0.003 << Fault::None;
    QTest::newRow("1/3 to 3") << Extended(1.0 / 3.0) << Decimals::three << 0.333 << Fault::None;
    QTest::newRow("0.5 unchanged") << Extended(0.5) << Decimals::three << 0.5 << Fault::None;
    // -0.0001 is -0.1 thousandths, which rounds to zero. The result is +0, not -0.
    QTest::newRow("-0.0001 gives an unsigned 0")
        << Extended(-0.0001) << Decimals::three << 0.0 << Fault::None;
    // Beyond the 64-bit range times the factor the value is whole already and stays itself.
    QTest::newRow("1e16 to 3 stays itself")
        << Extended(1e16) << Decimals::three << 1e16 << Fault::None;
    QTest::newRow("1e17 to 2 stays itself")
        << Extended(1e17) << Decimals::two << 1e17 << Fault::None;
    QTest::newRow("-1e300 to 3 stays itself")
        << Extended(-1e300) << Decimals::three << -1e300 << Fault::None;
    // Multiplied by 1000, this value lies just above 2^63, so it is returned unchanged. The
    // expected double is whatever storeDouble makes of it.
    const Extended justAbove = Extended(0x1p63) / Extended(1000) + Extended(1);
    QTest::newRow("2^63 / 1000 + 1 stays itself")
        << justAbove << Decimals::three << storeDouble(justAbove) << Fault::None;
    QTest::newRow("9e15 to 3 is in range")
        << Extended(9e15) << Decimals::three << 9e15 << Fault::None;
    QTest::newRow("9e16 to 2 is in range")
        << Extended(9e16) << Decimals::two << 9e16 << Fault::None;
    // 1e400 passes through roundToDecimals unchanged. Only storing it into a double overflows.
    QTest::newRow("1e400 to 3 overflows when stored")
        << Extended(1e300) * Extended(1e100) << Decimals::three << 0.0 << Fault::Overflow;
}

void TestRoundingFormatting::roundingToDecimals()
{
    QFETCH(Extended, value);
    QFETCH(Decimals, decimals);
    QFETCH(double, stored);
    QFETCH(Fault, fault);
    double result = -1;
    // storeDouble runs inside faultOf, so an overflow while storing is the fault the row sees.
    QCOMPARE(faultOf([&] { result = storeDouble(::roundToDecimals(value, decimals)); }), fault);
    if (fault != Fault::None)
        return;
    QCOMPARE(result, stored);
    QCOMPARE(std::signbit(result), stored < 0); // no negative zero
}

// roundToPixel rounds with ties to even and wraps into 32 bits: 2^32 + 16 gives 16, and 2^31 gives
// -2^31. It reports InvalidOp only beyond int64, as at -1.45e19 < -2^63, or for infinity and NaN.
// The fits column marks rows whose rounding lands in int32 without wrapping.
void TestRoundingFormatting::roundingToPixel_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("fits"); // rounds into the 32-bit range, without wrapping

    const int min = std::numeric_limits<int>::min(), max = std::numeric_limits<int>::max();
    QTest::newRow("46.5 ties to 46") << Extended(46.5) << 46 << Fault::None << true;
    QTest::newRow("-1") << Extended(-1) << -1 << Fault::None << true;
    QTest::newRow("2^32 + 16 wraps to 16") << Extended(0x1p32 + 16) << 16 << Fault::None << false;
    QTest::newRow("2^31 wraps to -2^31") << Extended(0x1p31) << min << Fault::None << false;
    // -2^31 − 1 wraps around to 2^31 − 1.
    QTest::newRow("-2^31 - 1 wraps") << Extended(-0x1p31 - 1) << max << Fault::None << false;
    QTest::newRow("-1.45e19 out of range") << Extended(-1.45e19) << 0 << Fault::InvalidOp << false;
    // The ends of the 32-bit range, ties to even included.
    QTest::newRow("-2^31 - 0.5 ties to -2^31")
        << Extended(-0x1p31 - 0.5) << min << Fault::None << true;
    // -2^31 − 0.5 − 2^-32 is exact in extended precision and below the tie, so it rounds to -2^31
    // − 1 and wraps to max.
    QTest::newRow("below -2^31 - 0.5 wraps")
        << Extended(-0x1p31 - 0.5) - power2(-32) << max << Fault::None << false;
    // The tie 2^31 − 0.5 goes to the even 2^31, which wraps to min.
    QTest::newRow("2^31 - 0.5 ties to 2^31, wraps")
        << Extended(0x1p31 - 0.5) << min << Fault::None << false;
    QTest::newRow("below 2^31 - 0.5")
        << Extended(0x1p31 - 0.5) - power2(-32) << max << Fault::None << true;
    QTest::newRow("infinity") << -inf << 0 << Fault::InvalidOp << false;
    QTest::newRow("NaN") << quietNaN << 0 << Fault::InvalidOp << false;
}

// Three functions are checked against each row. roundToPixel wraps; roundToInt32 gives a value
// only when no wrap was needed; roundsIntoInt64 is true exactly in the rows where roundToPixel
// raises no fault.
void TestRoundingFormatting::roundingToPixel()
{
    QFETCH(Extended, value);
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
    QCOMPARE(roundsIntoInt64(value), fault == Fault::None);
}

// The German and English columns differ only in the decimal separator. Text shows at most 15
// significant digits, with no grouping and no minus sign on zero. 999999999999999 and 0.0001 are
// written plainly, while 1e15 and 1e-5 use an E form with a signed, two-digit exponent.
void TestRoundingFormatting::formatting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    // clang-format off
    QTest::newRow("0") << 0.0 << "0" << "0";
    QTest::newRow("-0") << -0.0 << "0" << "0";
    QTest::newRow("2") << 2.0 << "2" << "2";
    QTest::newRow("-1") << -1.0 << "-1" << "-1";
    QTest::newRow("0.5") << 0.5 << "0,5" << "0.5";
    QTest::newRow("0.333") << 0.333 << "0,333" << "0.333";
    QTest::newRow("0.12") << 0.12 << "0,12" << "0.12";
    QTest::newRow("1/3") << 1.0 / 3.0 << "0,333333333333333" << "0.333333333333333";
    // 0.1 + 0.2 is 0.30000000000000004, and its 15 significant digits round to 0.3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0,3" << "0.3";
    QTest::newRow("no grouping") << 123456.789 << "123456,789" << "123456.789";
    QTest::newRow("15 digits plain") << 999999999999999.0 << "999999999999999" << "999999999999999";
    QTest::newRow("1E+15") << 1e15 << "1E+15" << "1E+15";
    QTest::newRow("-9.2E+16") << -9.2e16 << "-9,2E+16" << "-9.2E+16";
    // 2^53 = 9007199254740992. Cut to 15 digits, the trailing 2 rounds down.
    QTest::newRow("2^53") << 9007199254740992.0 << "9,00719925474099E+15" << "9.00719925474099E+15";
    QTest::newRow("1E+300") << 1e300 << "1E+300" << "1E+300";
    QTest::newRow("0.0001 plain") << 0.0001 << "0,0001" << "0.0001";
    QTest::newRow("1E-05") << 0.00001 << "1E-05" << "1E-05";
    QTest::newRow("subnormal") << 5e-324 << "4,94065645841247E-324" << "4.94065645841247E-324";
    // clang-format on
}

// The same double is formatted with each separator character.
void TestRoundingFormatting::formatting()
{
    QFETCH(double, value);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(QString::fromStdString(formatNumber(value, ',')), german);
    QCOMPARE(QString::fromStdString(formatNumber(value, '.')), english);
}

// Infinity and NaN both raise InvalidOp rather than producing text.
void TestRoundingFormatting::formattingRefusesNonFinite()
{
    QCOMPARE(faultOf([] { (void)formatNumber(HUGE_VAL, ','); }), Fault::InvalidOp);
    QCOMPARE(faultOf([] { (void)formatNumber(std::nan(""), ','); }), Fault::InvalidOp);
}

void TestRoundingFormatting::roundedFormattingMatchesTheLongWay()
{
    // The short way for rounded values must give exactly the text of rounding, storing and
    // formatting, over every magnitude, to three and to two decimals, both signs, and fault alike.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    // A xorshift step with shifts 13, 7 and 17. Together with the fixed seed, it makes every run
    // draw the same values.
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int compared = 0;
    for (int i = 0; i < 50000; ++i) {
        // next() % 40 − 8 yields decimal exponents from -8 to 31.
        const int exponent = int(next() % 40) - 8; // 10^-8 … 10^31
        // The top 53 bits over 2^53 give a mantissa in [0, 1) that is exact as a double.
        const double mantissa = double(next() >> 11) / double(1ull << 53);
        double value = mantissa * std::pow(10.0, exponent);
        if (next() & 1)
            value = -value;
        // Multiples of 1/2000 = 0.0005 fall on the halves of thousandths, which are ties at three
        // decimals. Multiples of 0.005, the ties at two decimals, are among them.
        if (i % 7 == 0) // halves and ties of the last decimal
            value = std::round(value * 2000) / 2000;
        // Each value is checked at both precisions, so 50000 iterations give the 100000
        // comparisons counted at the end.
        for (const Decimals decimals : { Decimals::three, Decimals::two }) {
            std::string shortWay, longWay;
            const Fault shortFault
                = faultOf([&] { shortWay = formatRounded(value, decimals, ','); });
            const Fault longFault = faultOf([&] {
                longWay = formatNumber(storeDouble(::roundToDecimals(value, decimals)), ',');
            });
            QCOMPARE(shortFault, longFault);
            // The value is printed with 17 significant digits, which is enough to recover the
            // exact double.
            if (shortWay != longWay)
                QFAIL(qPrintable(
                    QString("%1 × %2: %3 vs %4")
                        .arg(value, 0, 'g', 17)
                        .arg(factorOf(decimals))
                        .arg(QString::fromStdString(shortWay), QString::fromStdString(longWay))));
            ++compared;
        }
    }
    QCOMPARE(compared, 100000);
    // -0.0004 rounds to -0.4 thousandths, which is zero, and the text is "0" without a sign.
    QCOMPARE(QString::fromStdString(formatRounded(-0.0004, Decimals::three, ',')), QString("0"));
    // -1234.5 is unchanged at two decimals, and no trailing zero is written.
    QCOMPARE(
        QString::fromStdString(formatRounded(-1234.5, Decimals::two, ',')), QString("-1234,5"));
    // With '.' as the separator, 0.05 at three decimals is written without a trailing zero.
    QCOMPARE(QString::fromStdString(formatRounded(0.05, Decimals::three, '.')), QString("0.05"));
}

QTEST_GUILESS_MAIN(TestRoundingFormatting)
#include "tst_rounding_formatting.moc"
