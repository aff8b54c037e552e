// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of a double by snprintf, as the WebAssembly build makes them, against std::to_chars
// of this machine's standard library: the same bytes for every form, on chosen values at the edges
// of the double range and on 200,000 doubles of every exponent.

#include <QTest>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "numbers/double_text.h"

namespace {
using limits = std::numeric_limits<double>;

std::string library(double value, DoubleForm form)
{
    char buffer[64];
    const auto result = form == DoubleForm::plain
        ? std::to_chars(buffer, buffer + sizeof buffer, value)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::string library(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    return std::string(buffer, result.ptr);
}

std::string byPrintf(double value, DoubleForm form)
{
    char buffer[doubleTextCapacity];
    return std::string(buffer, shortestTextByPrintf(buffer, value, form));
}

std::string byPrintf(double value, int decimals)
{
    char buffer[doubleTextCapacity];
    return std::string(buffer, scientificTextByPrintf(buffer, value, decimals));
}

// Where the texts of value by snprintf differ from std::to_chars', with both; empty if nowhere.
QString firstDifference(double value)
{
    for (const DoubleForm form : { DoubleForm::plain, DoubleForm::scientific }) {
        const std::string expected = library(value, form);
        const std::string actual = byPrintf(value, form);
        if (expected != actual || actual.size() > std::size_t(doubleTextCapacity))
            return QStringLiteral("%1 shortest %2: to_chars %3, snprintf %4")
                .arg(value, 0, 'g', 17)
                .arg(form == DoubleForm::plain ? "plain" : "scientific")
                .arg(QString::fromStdString(expected), QString::fromStdString(actual));
    }
    for (const int decimals : { 14, 0, 16 }) {
        const std::string expected = library(value, decimals);
        const std::string actual = byPrintf(value, decimals);
        if (expected != actual)
            return QStringLiteral("%1 with %2 decimals: to_chars %3, snprintf %4")
                .arg(value, 0, 'g', 17)
                .arg(decimals)
                .arg(QString::fromStdString(expected), QString::fromStdString(actual));
    }
    return {};
}

// splitmix64: the same doubles on every run.
std::uint64_t nextBits(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}
} // namespace

class TestDoubleText : public QObject
{
    Q_OBJECT

private slots:
    void edges_data();
    void edges();
    void everyExponent();
    void shortDecimals();
};

void TestDoubleText::edges_data()
{
    QTest::addColumn<double>("value");
    const std::pair<const char *, double> rows[] = {
        { "zero", 0.0 },
        { "negative zero", -0.0 },
        { "smallest subnormal", limits::denorm_min() },
        { "largest subnormal", limits::min() - limits::denorm_min() },
        { "smallest normal", limits::min() },
        { "largest", limits::max() },
        { "-largest", -limits::max() },
        { "one", 1.0 },
        { "0.1", 0.1 },
        { "one third", 1.0 / 3.0 },
        { "2^53", 9007199254740992.0 },
        { "2^53 + 2", 9007199254740994.0 },
        { "1e15", 1e15 },
        { "1e16", 1e16 },
        { "1e21", 1e21 },
        { "1e22", 1e22 },
        { "1e23", 1e23 },
        { "fixed shorter for a large integer", 123456789012345680000.0 },
        { "5e-324 times 3", 3 * limits::denorm_min() },
        { "1e-5", 1e-5 },
        { "1.5e-5", 1.5e-5 },
        { "123456.789", 123456.789 },
        { "0.000123", 0.000123 },
        { "9.5", 9.5 },
        { "a half tie at 15 digits", 0.1000000000000005 },
        { "2^-1074 × 2^60", 0x1p-1014 },
        { "largest below 1", 1.0 - limits::epsilon() / 2 },
    };
    for (const auto &[name, value] : rows)
        QTest::newRow(name) << value;
}

void TestDoubleText::edges()
{
    QFETCH(double, value);
    QCOMPARE(firstDifference(value), QString());
    QCOMPARE(firstDifference(-value), QString());
}

// Random bit patterns: every exponent of the double range alike, subnormals included.
void TestDoubleText::everyExponent()
{
    std::uint64_t state = 0x5EED5EED5EED5EEDu;
    for (int i = 0; i < 200'000; ++i) {
        const double value = std::bit_cast<double>(nextBits(state));
        if (value != value || value == limits::infinity() || value == -limits::infinity())
            continue;
        const QString difference = firstDifference(value);
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
    }
}

// What the solver formats most: short decimals and the quotients of small numbers, where the
// shortest text and the rounded one are near each other.
void TestDoubleText::shortDecimals()
{
    for (int numerator = -2000; numerator <= 2000; ++numerator) {
        for (const int denominator : { 1, 3, 7, 10, 100, 1000, 1024, 99991 }) {
            const QString difference = firstDifference(double(numerator) / denominator);
            if (!difference.isEmpty())
                QFAIL(qPrintable(difference));
        }
    }
}

QTEST_APPLESS_MAIN(TestDoubleText)
#include "tst_double_text.moc"
