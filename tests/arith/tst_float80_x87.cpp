// SPDX-License-Identifier: GPL-3.0-or-later

// The software extended type against the x87 itself: every operation on a list of edge values
// (all pairs) and on millions of weighted random operands, compared bit for bit with what the
// hardware gives, and every fault of the checked type against the exception the x87 reports.
// Built on x86-64 only, where long double is the x87 format.

#include <QTest>

#include <cfenv>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "arith/bits.h"
#include "arith/extended.h"
#include "arith/float80.h"
#include "numbers/rounding.h"
#include "tests/support/arithmetic_faults.h"

static_assert(std::numeric_limits<long double>::digits == 64, "the oracle is the x87");

namespace {

enum class Op {
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,
    ToDouble,
    ToInt64,
    FromDouble,
    FromInt64
};

// Fewer random operands under the sanitizers, whose checks make every call many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int randomCount = 200'000;
#else
constexpr int randomCount = 3'000'000;
#endif

long double toHardware(Float80 x)
{
    long double r = 0;
    std::memcpy(&r, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<char *>(&r) + 8, &x.signExponent, sizeof x.signExponent);
    return r;
}

Float80 fromHardware(long double v)
{
    Float80 r;
    std::memcpy(&r.significand, &v, sizeof r.significand);
    std::memcpy(&r.signExponent, reinterpret_cast<const char *>(&v) + 8, sizeof r.signExponent);
    return r;
}

Float80 bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return { significand, signExponent };
}

QString hex(Float80 x)
{
    return QStringLiteral("%1:%2")
        .arg(x.signExponent, 4, 16, QLatin1Char('0'))
        .arg(x.significand, 16, 16, QLatin1Char('0'));
}

// One operation's result as comparable bits: a Float80, a double's bits, an integer (with the
// x87's −2^63 for "nothing") or an order (0 less, 1 equal, 2 greater, 3 unordered); and the fault
// of the checked operation, or the exception the x87 reports.
struct Result
{
    Float80 value;
    Fault fault = Fault::None;
    friend bool operator==(const Result &, const Result &) = default;
};

Fault checkedFault(Op op, Float80 x, Float80 y)
{
    const Extended a = Extended::fromBits(x.signExponent, x.significand);
    const Extended b = Extended::fromBits(y.signExponent, y.significand);
    switch (op) {
    case Op::Add:
        return faultOf([&] { (void)(a + b); });
    case Op::Subtract:
        return faultOf([&] { (void)(a - b); });
    case Op::Multiply:
        return faultOf([&] { (void)(a * b); });
    case Op::Divide:
        return faultOf([&] { (void)(a / b); });
    case Op::ToDouble:
        return faultOf([&] { (void)storeDouble(a); });
    case Op::ToInt64:
        return faultOf([&] { (void)roundToInt64(a); });
    default:
        return Fault::None;
    }
}

Result fromBits64(std::uint64_t b)
{
    return { bits(0, b) };
}

int orderCode(std::partial_ordering o)
{
    if (o == std::partial_ordering::less)
        return 0;
    if (o == std::partial_ordering::equivalent)
        return 1;
    if (o == std::partial_ordering::greater)
        return 2;
    return 3;
}

// The operand of the conversions from a double or an integer is x's significand.
Result bareSoftware(Op op, Float80 x, Float80 y)
{
    switch (op) {
    case Op::Add:
        return { float80::add(x, y) };
    case Op::Subtract:
        return { float80::subtract(x, y) };
    case Op::Multiply:
        return { float80::multiply(x, y) };
    case Op::Divide:
        return { float80::divide(x, y) };
    case Op::Compare:
        return fromBits64(std::uint64_t(orderCode(float80::compare(x, y))));
    case Op::ToDouble:
        return fromBits64(std::bit_cast<std::uint64_t>(float80::toDouble(x)));
    case Op::ToInt64:
        return fromBits64(
            std::uint64_t(float80::toInt64(x).value_or(std::numeric_limits<std::int64_t>::min())));
    case Op::FromDouble:
        return { float80::fromDouble(std::bit_cast<double>(x.significand)) };
    case Op::FromInt64:
        return { float80::fromInt64(static_cast<std::int64_t>(x.significand)) };
    }
    return {};
}

Result software(Op op, Float80 x, Float80 y)
{
    Result r = bareSoftware(op, x, y);
    r.fault = checkedFault(op, x, y);
    return r;
}

// The x87 with the exceptions masked (the process's default control word: 64-bit precision,
// nearest). volatile keeps the compiler from folding or reordering the operation.
Result bareHardware(Op op, Float80 x, Float80 y)
{
    volatile long double a = toHardware(x);
    volatile long double b = toHardware(y);
    switch (op) {
    case Op::Add:
        return { fromHardware(a + b) };
    case Op::Subtract:
        return { fromHardware(a - b) };
    case Op::Multiply:
        return { fromHardware(a * b) };
    case Op::Divide:
        return { fromHardware(a / b) };
    case Op::Compare: {
        const long double l = a, r = b;
        return fromBits64(l < r ? 0 : l == r ? 1 : l > r ? 2 : 3);
    }
    case Op::ToDouble: {
        volatile double d = a;
        return fromBits64(std::bit_cast<std::uint64_t>(double(d)));
    }
    case Op::ToInt64: {
        // llrintl is one fistp in the current rounding mode (nearest); out of range it stores
        // the integer indefinite, −2^63.
        volatile long long i = llrintl(a);
        return fromBits64(std::uint64_t(i));
    }
    case Op::FromDouble: {
        volatile double d = std::bit_cast<double>(x.significand);
        return { fromHardware(static_cast<long double>(d)) };
    }
    case Op::FromInt64: {
        volatile std::int64_t i = static_cast<std::int64_t>(x.significand);
        return { fromHardware(static_cast<long double>(i)) };
    }
    }
    return {};
}

// The operation on the x87 and the exception it reports (the conversions from double and int64
// and the comparison of quiet operands report none).
Result hardware(Op op, Float80 x, Float80 y)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    Result r = bareHardware(op, x, y);
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (op == Op::Compare || op == Op::FromDouble || op == Op::FromInt64)
        return r;
    r.fault = (raised & FE_INVALID) != 0 ? Fault::InvalidOp
        : (raised & FE_DIVBYZERO) != 0   ? Fault::ZeroDivide
        : (raised & FE_OVERFLOW) != 0    ? Fault::Overflow
                                         : Fault::None;
    return r;
}

// The edge list: zeros of both signs, subnormals, the smallest normal, values next to overflow
// and to the double range, exact ties and carries, infinities and quiet NaNs.
std::vector<Float80> edgeValues()
{
    const std::uint64_t top = Float80::integerBit;
    const std::uint64_t all = ~std::uint64_t { 0 };
    std::vector<Float80> magnitudes = {
        bits(0, 0), // zero
        bits(0, 1), // the smallest subnormal
        bits(0, 2),
        bits(0, 3),
        bits(0, top - 1), // the largest subnormal
        bits(0, top >> 1),
        bits(1, top), // the smallest normal
        bits(1, top + 1),
        bits(1, all),
        bits(2, top),
        bits(64, top), // whose square is subnormal
        bits(16383 - 64, top), // 2^-64: 1 + it is a tie
        bits(16383 - 64, top + 1),
        bits(16383 - 65, all),
        bits(16383 - 1, top), // 0.5
        bits(16383 - 1, all),
        bits(16383, top), // 1
        bits(16383, top + 1),
        bits(16383, top + 2),
        bits(16383, all), // 2 − 2^-63
        bits(16383, all - 1),
        bits(16383, 0xAAAAAAAAAAAAAAAB), // 4/3
        bits(16383 - 2, 0xAAAAAAAAAAAAAAAB), // 1/3
        bits(16384, 0xC000000000000000), // 3
        bits(16386, 0xA000000000000000), // 10
        bits(16383 + 62, all), // 2^63 − 2^-1... next to the integer range
        bits(16383 + 62, top | 1),
        bits(16383 + 63, top), // 2^63
        bits(16383 + 63, top + 1),
        bits(16383 + 63, all),
        bits(16383 + 64, top), // 2^64
        bits(16383 + 1023, all), // next to the double range's top
        bits(16383 + 1023, 0xFFFFFFFFFFFFF800),
        bits(16383 + 1023, 0xFFFFFFFFFFFFFC00), // rounds to the double infinity
        bits(16383 + 1024, top),
        bits(16383 - 1022, top), // the smallest normal double
        bits(16383 - 1022, top - 1 + top),
        bits(16383 - 1023, all), // rounds up to the smallest normal double
        bits(16383 - 1074, top), // the smallest subnormal double
        bits(16383 - 1075, top), // half of it: a tie to zero
        bits(16383 - 1075, top + 1),
        bits(16383 - 1076, all),
        bits(0x7FFE, all), // the largest finite
        bits(0x7FFE, all - 1),
        bits(0x7FFE, top),
        bits(0x7FFD, all),
        bits(0x7FFF, top), // infinity
        bits(0x7FFF, top | Float80::quietBit), // the default NaN's significand
        bits(0x7FFF, top | Float80::quietBit | 0x1234),
    };
    // Encodings no operation makes: a pseudo-denormal, which the x87 takes as the normal number
    // of its value, and four that it refuses.
    for (const Float80 odd : { bits(0, top), bits(0, all), bits(16383, top >> 1), bits(16383, 0),
             bits(0x7FFF, 0), bits(0x7FFF, Float80::quietBit) })
        magnitudes.push_back(odd);
    std::vector<Float80> values;
    for (const Float80 m : magnitudes) {
        values.push_back(m);
        values.push_back(float80::negate(m));
    }
    return values;
}

class Operands
{
public:
    explicit Operands(std::uint64_t seed)
        : rng_(seed)
    { }

    std::uint64_t next() { return rng_(); }
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }

    // Significands with long runs of ones or zeros, few bits, or no pattern at all.
    std::uint64_t significand()
    {
        switch (below(6)) {
        case 0:
        case 1:
            return next();
        case 2: {
            std::uint64_t s = below(2) != 0 ? ~std::uint64_t { 0 } : 0;
            for (std::uint64_t runs = 1 + below(4); runs != 0; --runs) {
                const int low = int(below(64)), length = 1 + int(below(64 - std::uint64_t(low)));
                const std::uint64_t run = length == 64
                    ? ~std::uint64_t { 0 }
                    : ((std::uint64_t { 1 } << length) - 1) << low;
                s ^= run;
            }
            return s;
        }
        case 3:
            return ~std::uint64_t { 0 } - below(4);
        case 4:
            return Float80::integerBit + below(4);
        default:
            return (std::uint64_t { 1 } << below(64)) | (std::uint64_t { 1 } << below(64));
        }
    }

    // An exponent field of a finite value: next to 1 (1 + 1 − 1 …), next to the subnormal range,
    // next to overflow, or anywhere.
    int exponent()
    {
        switch (below(6)) {
        case 0:
        case 1:
            return 16383 - 70 + int(below(140));
        case 2:
            return int(below(80));
        case 3:
            return 0x7FFE - int(below(80));
        default:
            return int(below(0x7FFF));
        }
    }

    static Float80 make(bool negative, int exponent, std::uint64_t significand)
    {
        exponent = std::clamp(exponent, 0, 0x7FFE);
        significand = exponent == 0 ? significand & ~Float80::integerBit
                                    : significand | Float80::integerBit;
        return bits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), significand);
    }

    Float80 value() { return make(below(2) != 0, exponent(), significand()); }

    // A second operand for op: an exponent near x's, one that puts the result next to the ends of
    // the range, or one of its own.
    Float80 partner(Op op, Float80 x)
    {
        const int ex = x.exponentField();
        const bool negative = below(2) != 0;
        const std::uint64_t s = significand();
        switch (below(4)) {
        case 0:
        case 1:
            return make(negative, ex - 70 + int(below(141)), s);
        case 2: {
            const int target = below(2) != 0 ? int(below(70)) : 0x7FFE - int(below(70));
            if (op == Op::Multiply)
                return make(negative, target - ex + 16383, s);
            if (op == Op::Divide)
                return make(negative, ex - target + 16383, s);
            return make(negative, ex - 62 + int(below(6)), s);
        }
        default:
            return value();
        }
    }

    // y with y.significand × x.significand ending in the 64 bits 2^63 + small: the product's
    // rounding is an exact tie or next to one.
    Float80 tieFactor(Float80 x)
    {
        const std::uint64_t a = x.significand | 1;
        std::uint64_t inverse = a; // Newton's iteration for a^-1 modulo 2^64
        for (int i = 0; i < 6; ++i)
            inverse *= 2 - a * inverse;
        const std::uint64_t low = Float80::integerBit + below(5) - 2;
        return make(below(2) != 0, int(16383 - 32 + below(64)), low * inverse);
    }

    // A dividend and divisor with a quotient next to a halfway point of the 64-bit grid, at a
    // distance of about 2^-64 units in the last place: the hard cases of division.
    std::pair<Float80, Float80> nearHalfway()
    {
        for (;;) {
            const std::uint64_t b = next() | Float80::integerBit | 1;
            std::uint64_t inverse = b;
            for (int i = 0; i < 6; ++i)
                inverse *= 2 - b * inverse;
            // q × b = a × 2^64 + (b ± 1)/2 + small, so a × 2^64 / b = q − 1/2 − tiny.
            const std::uint64_t low = b / 2 + below(5) - 2 + (below(2) != 0 ? 1 : 0);
            const std::uint64_t q = low * inverse;
            const UInt128 product = static_cast<UInt128>(q) * b;
            const auto a = static_cast<std::uint64_t>((product - low) >> 64);
            if (a >= Float80::integerBit && a < b) {
                const int ex = exponent(), ey = 16383 - 60 + int(below(120));
                return { make(below(2) != 0, ex, a), make(below(2) != 0, ey, b) };
            }
        }
    }

private:
    std::mt19937_64 rng_;
};

} // namespace

Q_DECLARE_METATYPE(Op)

class TestFloat80X87 : public QObject
{
    Q_OBJECT

private slots:
    void edgePairs_data();
    void edgePairs();
    void randomOperands_data();
    void randomOperands();

private:
    // Compares op on (x, y) in software and hardware; keeps the first few differences.
    void check(Op op, Float80 x, Float80 y)
    {
        Result ours = software(op, x, y), x87 = hardware(op, x, y);
        // The fault rules speak of numbers: for an operand the x87 refuses (a nonzero exponent
        // field without the integer bit), which no operation makes, only the bits are compared.
        auto refused = [](Float80 v) {
            return v.exponentField() != 0 && (v.significand & Float80::integerBit) == 0;
        };
        if (refused(x) || refused(y))
            ours.fault = x87.fault = Fault::None;
        ++compared_;
        if (ours == x87)
            return;
        if (++mismatches_ <= 8)
            report_ += QStringLiteral("\n  %1 %2: ours %3 fault %4, x87 %5 fault %6")
                           .arg(hex(x), hex(y), hex(ours.value))
                           .arg(int(ours.fault))
                           .arg(hex(x87.value))
                           .arg(int(x87.fault));
    }
    void start()
    {
        compared_ = mismatches_ = 0;
        report_.clear();
    }
    void verdict()
    {
        QVERIFY2(compared_ > 0, "nothing was compared");
        QVERIFY2(mismatches_ == 0,
            qPrintable(
                QStringLiteral("%1 of %2 differ:%3").arg(mismatches_).arg(compared_).arg(report_)));
    }

    long compared_ = 0, mismatches_ = 0;
    QString report_;
};

void TestFloat80X87::edgePairs_data()
{
    QTest::addColumn<Op>("op");
    QTest::newRow("add") << Op::Add;
    QTest::newRow("subtract") << Op::Subtract;
    QTest::newRow("multiply") << Op::Multiply;
    QTest::newRow("divide") << Op::Divide;
    QTest::newRow("compare") << Op::Compare;
    QTest::newRow("to double") << Op::ToDouble;
    QTest::newRow("to int64") << Op::ToInt64;
}

void TestFloat80X87::edgePairs()
{
    QFETCH(Op, op);
    start();
    const std::vector<Float80> values = edgeValues();
    const bool unary = op == Op::ToDouble || op == Op::ToInt64;
    for (const Float80 x : values)
        for (const Float80 y : values) {
            check(op, x, y);
            if (unary)
                break;
        }
    // Each value with its neighbours one unit in the last place apart: carries and borrows.
    for (const Float80 x : values) {
        if (!x.isFinite())
            continue;
        for (const std::uint64_t s : { x.significand + 1, x.significand - 1 })
            check(op, x, Operands::make(x.sign(), x.exponentField(), s));
    }
    verdict();
}

void TestFloat80X87::randomOperands_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("count");
    QTest::newRow("add") << Op::Add << randomCount;
    QTest::newRow("subtract") << Op::Subtract << randomCount;
    QTest::newRow("multiply") << Op::Multiply << randomCount;
    QTest::newRow("divide") << Op::Divide << randomCount;
    QTest::newRow("compare") << Op::Compare << randomCount / 4;
    QTest::newRow("to double") << Op::ToDouble << randomCount / 2;
    QTest::newRow("to int64") << Op::ToInt64 << randomCount / 2;
    QTest::newRow("from double") << Op::FromDouble << randomCount / 4;
    QTest::newRow("from int64") << Op::FromInt64 << randomCount / 4;
}

void TestFloat80X87::randomOperands()
{
    QFETCH(Op, op);
    QFETCH(int, count);
    start();
    Operands g(0x5eed0000 + std::uint64_t(op));
    for (int i = 0; i < count; ++i) {
        switch (op) {
        case Op::Multiply:
            if (i % 4 == 0) {
                const Float80 x = g.value();
                check(op, x, g.tieFactor(x));
                continue;
            }
            break;
        case Op::Divide:
            if (i % 4 == 0) {
                const auto [x, y] = g.nearHalfway();
                check(op, x, y);
                continue;
            }
            break;
        case Op::ToDouble: {
            // Next to the double range's ends and its subnormals, or anywhere.
            const int e = g.below(2) != 0 ? 16383 - 1080 + int(g.below(70))
                                          : 16383 + 1000 + int(g.below(30));
            check(op,
                Operands::make(
                    g.below(2) != 0, g.below(3) != 0 ? e : g.exponent(), g.significand()),
                {});
            continue;
        }
        case Op::ToInt64: {
            const int e = 16383 - 2 + int(g.below(68));
            check(op, Operands::make(g.below(2) != 0, e, g.significand()), {});
            continue;
        }
        case Op::FromDouble:
        case Op::FromInt64: {
            const std::uint64_t s = g.below(2) != 0 ? g.next() : g.significand() >> g.below(64);
            check(op, bits(0, s), {});
            continue;
        }
        default:
            break;
        }
        const Float80 x = g.value();
        check(op, x, g.partner(op, x));
    }
    verdict();
}

QTEST_GUILESS_MAIN(TestFloat80X87)
#include "tst_float80_x87.moc"
