// SPDX-License-Identifier: GPL-3.0-or-later

// The number reading: values and error positions of accepted and rejected texts, the scale limits,
// the power-of-ten tables, and very long texts.

#include <QTest>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "numbers/exact.h"
#include "numbers/number_reading.h"
#include "tests/support/arithmetic_faults.h"

namespace {

// An unsigned integer of any size, little-endian in 32-bit limbs: enough to check a power of ten
// against an extended value exactly.
struct BigInt
{
    std::vector<std::uint32_t> limbs { 0 };

    static BigInt from(std::uint64_t x)
    {
        return BigInt { { std::uint32_t(x), std::uint32_t(x >> 32) } };
    }
    void mulSmall(std::uint32_t k)
    {
        std::uint64_t carry = 0;
        for (auto &l : limbs) {
            const std::uint64_t t = std::uint64_t(l) * k + carry;
            l = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            limbs.push_back(std::uint32_t(carry));
    }
    void shiftLeft(int bits)
    {
        for (int i = 0; i < bits; ++i)
            mulSmall(2);
    }
    void trim()
    {
        while (limbs.size() > 1 && limbs.back() == 0)
            limbs.pop_back();
    }
    friend int compare(BigInt x, BigInt y)
    {
        x.trim();
        y.trim();
        if (x.limbs.size() != y.limbs.size())
            return x.limbs.size() < y.limbs.size() ? -1 : 1;
        for (std::size_t i = x.limbs.size(); i-- > 0;)
            if (x.limbs[i] != y.limbs[i])
                return x.limbs[i] < y.limbs[i] ? -1 : 1;
        return 0;
    }
};

// True when value is the extended number nearest 10^k (k ≥ 0): with value = M·2^e, the distance
// |10^k − M·2^e| is at most half a unit in the last place, 2^(e−1). Compared as integers scaled
// by 2^(1−e) when e < 1.
bool isNearestPowerOfTen(Extended value, int k)
{
    // value = M · 2^e, from its fields (a normal number: exponent field ≥ 1).
    const std::uint64_t M = value.bits().significand;
    const int e = value.bits().exponentField() - Float80::exponentBias - 63;
    // Compare 2·|10^k − M·2^e| with 2^e, all scaled by 2^s so that every exponent is ≥ 0.
    const int s = e < 1 ? 1 - e : 0;
    BigInt power = BigInt::from(1);
    for (int i = 0; i < k; ++i)
        power.mulSmall(10);
    power.shiftLeft(s + 1); // 2 · 10^k · 2^s
    BigInt approx = BigInt::from(M);
    approx.shiftLeft(e + s + 1); // 2 · M · 2^e · 2^s
    BigInt halfUlpTimesTwo = BigInt::from(1);
    halfUlpTimesTwo.shiftLeft(e + s); // 2^e · 2^s
    // |power − approx| ≤ halfUlpTimesTwo, without signed big integers: approx − bound ≤ power ≤
    // approx + bound, tested as power + bound ≥ approx and approx + bound ≥ power.
    auto add = [](BigInt x, const BigInt &y) {
        x.limbs.resize(std::max(x.limbs.size(), y.limbs.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < x.limbs.size(); ++i) {
            const std::uint64_t t
                = std::uint64_t(x.limbs[i]) + (i < y.limbs.size() ? y.limbs[i] : 0) + carry;
            x.limbs[i] = std::uint32_t(t);
            carry = t >> 32;
        }
        return x;
    };
    return compare(add(power, halfUlpTimesTwo), approx) >= 0
        && compare(add(approx, halfUlpTimesTwo), power) >= 0;
}

// The same value and the same sign, so that −0 and +0 differ.
bool sameExtended(Extended x, Extended y)
{
    return x == y && x.bits().sign() == y.bits().sign();
}

QString hex(Extended x)
{
    return QStringLiteral("%1:%2")
        .arg(x.bits().signExponent, 4, 16, QLatin1Char('0'))
        .arg(x.bits().significand, 16, 16, QLatin1Char('0'));
}

// A row's text, tagged by itself unless a tag says more than the text would.
struct Input
{
    Input(const char *text)
        : tag(text)
        , text(text)
    { }
    Input(const char *tag, QByteArray text)
        : tag(tag)
        , text(std::move(text))
    { }
    const char *tag;
    QByteArray text;
};

} // namespace

class TestNumberReading : public QObject
{
    Q_OBJECT

private slots:

    void reading_data();
    void reading();
    void powerTablesAreNearest_data();
    void powerTablesAreNearest();
    void longTexts();
    void exactValues_data();
    void exactValues();
};

void TestNumberReading::reading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Extended>("value");
    QTest::addColumn<int>("errorPosition");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("digitMissing");

    // Powers of ten that the expectations multiply by: the extended numbers nearest 10^320,
    // 10^384 and 10^4608, as the powerTablesAreNearest rows check them.
    const Extended e320 = Extended::fromBits(0x4426, 0x81842F29F2CCE376);
    const Extended e384 = Extended::fromBits(0x44FA, 0xC4C5E310AEF8AA17);
    const Extended e4608 = Extended::fromBits(0x7BCA, 0xAE3511626ED559F0);
    auto row = [](const Input &input, Extended value, int position, Fault fault = Fault::None) {
        QTest::newRow(input.tag) << input.text << value << position << fault << false;
    };
    // Rejected texts where a digit was expected at the error position.
    auto missing = [](const Input &input, Extended value, int position) {
        QTest::newRow(input.tag) << input.text << value << position << Fault::None << true;
    };
    // Accepted texts.
    row("5", 5, 0);
    row("  5", 5, 0);
    row("+5", 5, 0);
    row("-2.5", -2.5, 0);
    row("1.5e3", 1500, 0);
    row("1E3", 1000, 0);
    row("1e+3", 1000, 0);
    row("1e-3", Extended(1) / Extended(1000), 0);
    row("5.e3", 5000, 0);
    row("-0", -0.0, 0);
    row("5.", 5, 0);
    row(".5", 0.5, 0);
    row("0.1", Extended(1) / Extended(10), 0);
    row({ "2^64+1 ties to even", "18446744073709551617" }, 18446744073709551616.0, 0);
    row({ "1e400 scaled in two steps", "1e400" }, Extended(1e16) * e384, 0);
    row({ "1e-400 scaled in two steps", "1e-400" }, Extended(1) / Extended(1e16) / e384, 0);
    row({ "1e4931 scaled in three steps", "1e4931" }, Extended(1000) * e320 * e4608, 0);
    // 21 integer digits and a fraction: the fraction's digit goes on from the extended value of
    // the integer digits, each digit from the 19th on accumulated in extended precision, the scale
    // applied last: 15432098626543209862 · 2^3 = 123456789012345678896 (one unit below the
    // nearest extended number), whose double is 1.2345678901234568E+20.
    row({ "21 digits and a fraction", "123456789012345678901.5" },
        Extended::fromBits(0x3FFF + 66, 15432098626543209862u), 0);
    // Blanks after the number are skipped like those before it.
    row({ "2.5 trailing blank", "2.5 " }, 2.5, 0);
    row({ "12 trailing blank", "12 " }, 12, 0);
    row({ "1e5 trailing blank", "1e5 " }, 1e5, 0);
    row({ "-5. two trailing blanks", "-5.  " }, -5, 0);
    row({ "blanks around", "  7  " }, 7, 0);
    // Rejected texts: the digits taken so far, no sign, no scale.
    missing({ "empty", "" }, 0, 1);
    row("2,5", 2, 2);
    row("-2,5", 2, 3);
    row("2.5x", 25, 4);
    missing("1e", 1, 3);
    missing("1e+", 1, 4);
    row("1ex", 1, 3);
    row({ "1e blank", "1e " }, 1, 3);
    row("1.5e3x", 15, 6);
    row("1.2.3", 12, 4);
    row({ "1 2: a blank inside", "1 2" }, 1, 2);
    row({ "5 x: a blank before a letter", "5 x" }, 5, 2);
    row("1e5 6", 1, 4);
    missing("-", 0, 2);
    missing({ "three blanks", "   " }, 0, 4);
    // No digit before the exponent or the end.
    missing(".", 0, 2);
    missing("-.", 0, 3);
    missing("e5", 0, 1);
    missing("+E3", 0, 2);
    missing({ ". trailing blank", ". " }, 0, 2);
    missing({ "- trailing blank", "- " }, 0, 2);
    missing("-.e5", 0, 3);
    row(".x", 0, 2);
    row({ "tab then 5", "\t5" }, 0, 1);
    row("--5", 0, 2);
    row({ "blank after sign", " - 5" }, 0, 3);
    row({ "Latin-1 letter", "1\xe4" }, 1, 2);
    // The scale limits: nothing is infinite, a nonzero number too large faults.
    row("0e6000", 0, 0);
    row("-0e9999", -0.0, 0);
    row("1e-5120", 0, 0);
    row("-1e-5120", -0.0, 0);
    row("1e5120", 0, 0, Fault::Overflow);
    row("1e5119", 0, 0, Fault::Overflow);
    row("1e4933", 0, 0, Fault::Overflow);
    // Exponents beyond the 32-bit range saturate.
    row({ "0e huge", "0e99999999999999999999" }, 0, 0);
    row({ "1e- huge", "1e-99999999999999999999" }, 0, 0);
    row({ "1e huge", "1e99999999999999999999" }, 0, 0, Fault::Overflow);
    // Digits beyond the extended range overflow while they are accumulated.
    row({ "5000 nines", QByteArray(5000, '9') }, 0, 0, Fault::Overflow);
}

void TestNumberReading::reading()
{
    QFETCH(QByteArray, text);
    QFETCH(Extended, value);
    QFETCH(int, errorPosition);
    QFETCH(Fault, fault);
    QFETCH(bool, digitMissing);

    ReadResult result;
    QCOMPARE(faultOf([&] { result = readNumber(std::string_view(text.constData(), text.size())); }),
        fault);
    if (fault != Fault::None)
        return;
    QVERIFY2(sameExtended(result.value, value),
        qPrintable(hex(result.value) + QStringLiteral(" instead of ") + hex(value)));
    QCOMPARE(result.errorPosition, errorPosition);
    QCOMPARE(result.digitMissing, digitMissing);
}

void TestNumberReading::powerTablesAreNearest_data()
{
    QTest::addColumn<int>("k");
    // "1e<k>" yields exactly one table entry for these k: units 0..31, thirty-twos 32·i, and
    // five-hundred-twelves 512·j.
    for (int k = 0; k < 32; ++k)
        QTest::addRow("units 1e%d", k) << k;
    for (int i = 1; i < 16; ++i)
        QTest::addRow("thirty-twos 1e%d", 32 * i) << 32 * i;
    for (int j = 1; j < 10; ++j)
        QTest::addRow("five-hundred-twelves 1e%d", 512 * j) << 512 * j;
}

void TestNumberReading::powerTablesAreNearest()
{
    QFETCH(int, k);
    const std::string text = "1e" + std::to_string(k);
    const Extended value = readNumber(text).value;
    QVERIFY2(isNearestPowerOfTen(value, k), qPrintable(hex(value)));
    if (k <= 27) {
        Extended exact = 1;
        for (int i = 0; i < k; ++i)
            exact = exact * Extended(10);
        QVERIFY(sameExtended(value, exact));
    }
}

void TestNumberReading::longTexts()
{
    const std::size_t tenMegabytes = 10u << 20;
    std::string zeros(tenMegabytes, '0');
    QVERIFY(sameExtended(readNumber(zeros).value, 0));

    std::string tinyFraction = "0." + std::string(tenMegabytes, '0') + "1";
    const ReadResult tiny = readNumber(tinyFraction);
    QCOMPARE(tiny.errorPosition, 0);
    QVERIFY(sameExtended(tiny.value, 0));

    std::string stopped = std::string(tenMegabytes, '0') + ",5";
    QCOMPARE(readNumber(stopped).errorPosition, int(tenMegabytes + 1));
}

void TestNumberReading::exactValues_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("exact"); // decimalText of the exact value

    auto row = [](const Input &input, const char *exact) {
        QTest::newRow(input.tag) << input.text << QString::fromLatin1(exact);
    };
    row("5", "5");
    row("-2.5", "-25e-1");
    row("-2.5e-3", "-25e-4");
    row("0.1", "1e-1");
    row("+0.30", "3e-1");
    row("1500", "15e2");
    row("1.5e3", "15e2");
    row("007.0700", "707e-2");
    row("0.000125", "125e-6");
    row(".5", "5e-1");
    row("5.", "5");
    row({ "blanks around", "  -7  " }, "-7");
    row("1.0000000000000001", "10000000000000001e-16");
    // 19 digits are one 64-bit significand, 20 digits a digit string.
    row("9999999999999999999", "9999999999999999999");
    row("12345678901234567891", "12345678901234567891");
    row("1234567890.1234567890123e5", "12345678901234567890123e-8");
    row({ "2^64+1 kept whole", "18446744073709551617" }, "18446744073709551617");
    // Where the reader's value is zero, the exact value is zero.
    row("-0", "0");
    row("0.000", "0");
    row("0e6000", "0");
    row("1e-5120", "0");
    row({ "below the extended range", "1e-4960" }, "0");
    // Beyond the double range but within the extended one: exact, though stored as zero.
    row("1e-400", "1e-400");
    row("-3.25e-4940", "-325e-4942");
    // Texts that are not taken whole write nothing.
    row("2,5", "0");
    row("1e", "0");
}

void TestNumberReading::exactValues()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, exact);
    const ReadResult result = readNumber(std::string_view(text.constData(), text.size()));
    QCOMPARE(QString::fromStdString(decimalText(result.exact)), exact);
    // Zero exactly where the reader's value is zero, on success.
    if (result.errorPosition == 0)
        QCOMPARE(result.exact.isZero(), result.value == 0);
}

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_number_reading.moc"
