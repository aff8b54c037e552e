// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/exact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <boost/multiprecision/cpp_int.hpp>

#include "arith/bits.h"
#include "arith/extended.h"

namespace {

using boost::multiprecision::cpp_int;

constexpr int smallDigits = 19; // 10^19 − 1 < 2^64: every significand of 19 digits fits

constexpr std::array<UInt128, 39> powersOfTen = [] {
    std::array<UInt128, 39> powers {};
    UInt128 power = 1;
    for (auto &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

bool isDigitZero(char ch)
{
    return ch == '0';
}

// The number of decimal digits of the significand (0 for zero).
std::int64_t digitCount(const Decimal &x)
{
    if (!x.digits.empty())
        return static_cast<std::int64_t>(x.digits.size());
    std::int64_t count = 0;
    while (count < smallDigits + 1 && UInt128(x.small) >= powersOfTen[std::size_t(count)])
        ++count;
    return count;
}

cpp_int significand(const Decimal &x)
{
    if (x.digits.empty())
        return cpp_int(x.small);
    // The digits start with a nonzero digit, so they are read as decimal (not octal).
    return cpp_int(std::string(x.digits.begin(), x.digits.end()));
}

cpp_int powerOfTen(std::int64_t k)
{
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(k));
}

// An exact number as an integer times a power of ten.
struct Scaled
{
    cpp_int n;
    std::int64_t e = 0;
};

Scaled product(const Decimal &p, const Decimal &q)
{
    if (p.isZero() || q.isZero())
        return {};
    Scaled r { significand(p) * significand(q), p.exponent + q.exponent };
    if (p.negative != q.negative)
        r.n = -r.n;
    return r;
}

// p·q − r·s, exactly.
Scaled difference(const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s)
{
    Scaled x = product(p, q);
    Scaled y = product(r, s);
    if (y.n == 0)
        return x;
    if (x.n == 0)
        return { -y.n, y.e };
    if (x.e > y.e) {
        x.n *= powerOfTen(x.e - y.e);
        x.e = y.e;
    } else if (y.e > x.e) {
        y.n *= powerOfTen(y.e - x.e);
    }
    return { x.n - y.n, x.e };
}

// m1·10^e1 = m2·10^e2 for nonzero 128-bit m1, m2.
bool scaledEqual(UInt128 m1, std::int64_t e1, UInt128 m2, std::int64_t e2)
{
    if (e1 < e2) {
        std::swap(m1, m2);
        std::swap(e1, e2);
    }
    const std::int64_t k = e1 - e2;
    // m1 ≥ 1, so m1·10^k ≥ 10^39 > 2^128 > m2 from k = 39 on, and so whenever the product
    // overflows.
    if (k >= std::int64_t(powersOfTen.size()))
        return false;
    UInt128 scaled = 0;
    if (__builtin_mul_overflow(m1, powersOfTen[std::size_t(k)], &scaled))
        return false;
    return scaled == m2;
}

// N ÷ M (M > 0, N ≥ 0) rounded once to the nearest double, ties to even, on the subnormal grid
// where it is that small; negated when negative. Beyond the double range EOverflow.
double nearestDouble(bool negative, const cpp_int &N, const cpp_int &M)
{
    if (N == 0)
        return 0.0;
    // 2^e ≤ N ÷ M < 2^(e+1).
    auto e = static_cast<std::int64_t>(boost::multiprecision::msb(N))
        - static_cast<std::int64_t>(boost::multiprecision::msb(M));
    if (e >= 0 ? N < (M << static_cast<unsigned>(e)) : (N << static_cast<unsigned>(-e)) < M)
        --e;
    if (e >= 1024)
        raiseOverflow();
    // The unit in the last place: 2^−52 of 2^e for a normal double, 2^−1074 below.
    const std::int64_t unit = std::max<std::int64_t>(e, -1022) - 52;
    cpp_int quotient, remainder;
    const cpp_int divisor = unit >= 0 ? cpp_int(M << static_cast<unsigned>(unit)) : M;
    const cpp_int dividend = unit >= 0 ? N : cpp_int(N << static_cast<unsigned>(-unit));
    boost::multiprecision::divide_qr(dividend, divisor, quotient, remainder);
    const cpp_int twice = remainder << 1;
    if (roundsUpToEven(twice, divisor, quotient))
        ++quotient;
    // At most 2^53: exact as a double, and exact again when scaled.
    const auto units = static_cast<double>(quotient.convert_to<std::uint64_t>());
    const double magnitude = std::ldexp(units, static_cast<int>(unit));
    if (std::isinf(magnitude))
        raiseOverflow();
    return negative ? -magnitude : magnitude;
}

// |n|·10^en ÷ (|m|·10^em) as a quotient of two integers.
std::pair<cpp_int, cpp_int> ratio(cpp_int n, std::int64_t en, cpp_int m, std::int64_t em)
{
    if (n < 0)
        n = -n;
    if (m < 0)
        m = -m;
    if (en > em)
        n *= powerOfTen(en - em);
    else if (em > en)
        m *= powerOfTen(em - en);
    return { std::move(n), std::move(m) };
}

// The decimal digits of a non-negative integer. Not cpp_int's str(), which writes a number of one
// limb through a string stream and so brings the C++ library's whole locale and stream machinery
// into the page's WebAssembly module (more than the rest of the module together).
std::string decimalDigits(cpp_int value)
{
    if (value == 0)
        return "0";
    const cpp_int chunk(10'000'000'000'000'000'000u); // 10^19, the most that fits 64 bits
    std::string reversed;
    while (value != 0) {
        cpp_int quotient, remainder;
        boost::multiprecision::divide_qr(value, chunk, quotient, remainder);
        auto part = static_cast<std::uint64_t>(remainder);
        // Every chunk but the leading one has all its 19 digits, leading zeros included.
        for (int i = 0; i < 19 && (quotient != 0 || part != 0); ++i) {
            reversed += static_cast<char>('0' + part % 10);
            part /= 10;
        }
        value = std::move(quotient);
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

} // namespace

std::string Decimal::significandDigits() const
{
    return digits.empty() ? std::to_string(small) : std::string(digits.begin(), digits.end());
}

void assignDecimal(Decimal &target, bool negative, std::string_view first, std::string_view second,
    std::int64_t exponent)
{
    // The significant digits run from the first nonzero digit to the last, across both pieces.
    auto dropLeadingZeros = [](std::string_view &digits) {
        std::size_t i = 0;
        while (i < digits.size() && isDigitZero(digits[i]))
            ++i;
        digits.remove_prefix(i);
    };
    auto dropTrailingZeros = [&](std::string_view &digits) {
        std::size_t n = digits.size();
        while (n > 0 && isDigitZero(digits[n - 1]))
            --n;
        exponent += static_cast<std::int64_t>(digits.size() - n);
        digits.remove_suffix(digits.size() - n);
    };
    dropLeadingZeros(first);
    if (first.empty())
        dropLeadingZeros(second);
    dropTrailingZeros(second);
    if (second.empty())
        dropTrailingZeros(first);

    target.digits.clear();
    target.small = 0;
    if (first.empty() && second.empty()) {
        target.negative = false;
        target.exponent = 0;
        return;
    }
    target.negative = negative;
    target.exponent = exponent;
    if (first.size() + second.size() <= smallDigits) {
        std::uint64_t small = 0;
        for (const char ch : first)
            small = small * 10 + static_cast<std::uint64_t>(ch - '0');
        for (const char ch : second)
            small = small * 10 + static_cast<std::uint64_t>(ch - '0');
        target.small = small;
    } else {
        target.digits.reserve(first.size() + second.size());
        target.digits.insert(target.digits.end(), first.begin(), first.end());
        target.digits.insert(target.digits.end(), second.begin(), second.end());
    }
}

Decimal decimalFromDigits(
    bool negative, std::string_view first, std::string_view second, std::int64_t exponent)
{
    Decimal x;
    assignDecimal(x, negative, first, second, exponent);
    return x;
}

std::string decimalText(const Decimal &value)
{
    if (value.isZero())
        return "0";
    std::string text = value.negative ? "-" : "";
    text += value.significandDigits();
    if (value.exponent != 0)
        text += "e" + std::to_string(value.exponent);
    return text;
}

std::int64_t leadingExponent(const Decimal &x)
{
    return x.exponent + digitCount(x) - 1;
}

bool quotientWithin(const Decimal &s, const Decimal &p, const Decimal &q, std::int64_t unitExponent)
{
    static const Decimal one = decimalFromDigits(false, "1", {}, 0);
    // |s·q − p| ≤ 10^unitExponent · |q|.
    Scaled gap = difference(s, q, p, one);
    if (gap.n == 0)
        return true;
    if (gap.n < 0)
        gap.n = -gap.n;
    Scaled bound { significand(q), q.exponent + unitExponent };
    // Values whose leading digits lie decades apart are compared without being aligned.
    const auto digits = [](const Scaled &x) {
        return static_cast<std::int64_t>(boost::multiprecision::msb(x.n)) * 30103 / 100000 + x.e;
    };
    const std::int64_t gapTop = digits(gap), boundTop = digits(bound);
    if (gapTop > boundTop + 1)
        return false;
    if (boundTop > gapTop + 1)
        return true;
    if (gap.e > bound.e)
        gap.n *= powerOfTen(gap.e - bound.e);
    else if (bound.e > gap.e)
        bound.n *= powerOfTen(bound.e - gap.e);
    return gap.n <= bound.n;
}

Decimal exactDeterminant(const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s)
{
    // Short significands whose products, aligned, fit 62 bits: the difference fits a significand of
    // its own without integers of any size.
    if (p.digits.empty() && q.digits.empty() && r.digits.empty() && s.digits.empty()) {
        const UInt128 m1 = UInt128(p.small) * q.small, m2 = UInt128(r.small) * s.small;
        std::int64_t e1 = p.exponent + q.exponent, e2 = r.exponent + s.exponent;
        if (m1 == 0)
            e1 = e2;
        if (m2 == 0)
            e2 = e1;
        const std::int64_t e = std::min(e1, e2);
        const std::int64_t k1 = e1 - e, k2 = e2 - e;
        constexpr UInt128 limit = UInt128(1) << 62;
        if (k1 < 19 && k2 < 19 && m1 < limit && m2 < limit) {
            UInt128 a1 = 0, a2 = 0;
            if (!__builtin_mul_overflow(m1, powersOfTen[std::size_t(k1)], &a1)
                && !__builtin_mul_overflow(m2, powersOfTen[std::size_t(k2)], &a2) && a1 < limit
                && a2 < limit) {
                const bool n1 = p.negative != q.negative, n2 = r.negative != s.negative;
                // x − y with the signs of the two products.
                const auto x = static_cast<std::int64_t>(a1), y = static_cast<std::int64_t>(a2);
                const std::int64_t value = (n1 ? -x : x) - (n2 ? -y : y);
                Decimal result;
                if (value != 0)
                    assignSmallDecimal(result, value < 0,
                        value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value),
                        e);
                return result;
            }
        }
    }
    const Scaled x = difference(p, q, r, s);
    return decimalFromDigits(
        x.n < 0, decimalDigits(cpp_int(boost::multiprecision::abs(x.n))), {}, x.e);
}

bool productsEqual(const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s)
{
    const bool firstZero = p.isZero() || q.isZero();
    const bool secondZero = r.isZero() || s.isZero();
    if (firstZero || secondZero)
        return firstZero == secondZero;
    if ((p.negative != q.negative) != (r.negative != s.negative))
        return false;
    const std::int64_t e1 = p.exponent + q.exponent;
    const std::int64_t e2 = r.exponent + s.exponent;

    // Significands of at most 19 digits: their products fit in 128 bits.
    if (p.digits.empty() && q.digits.empty() && r.digits.empty() && s.digits.empty())
        return scaledEqual(UInt128(p.small) * q.small, e1, UInt128(r.small) * s.small, e2);

    // A product of significands of n and m digits has n + m − 1 or n + m digits: products whose
    // values lie decades apart differ without being formed.
    const std::int64_t top1 = digitCount(p) + digitCount(q) + e1;
    const std::int64_t top2 = digitCount(r) + digitCount(s) + e2;
    if (top1 - top2 > 1 || top2 - top1 > 1)
        return false;
    cpp_int m1 = significand(p) * significand(q);
    cpp_int m2 = significand(r) * significand(s);
    if (e1 > e2)
        m1 *= powerOfTen(e1 - e2);
    else if (e2 > e1)
        m2 *= powerOfTen(e2 - e1);
    return m1 == m2;
}

std::optional<std::int64_t> exactHundredths(const Decimal &p, const Decimal &q)
{
    if (p.isZero())
        return 0;
    // |p ÷ q| ≥ 10^(digits of p − 1 + its exponent − digits of q − its exponent); from 10^17 on,
    // times 100 it lies beyond 2^63.
    if (digitCount(p) - 1 + p.exponent - digitCount(q) - q.exponent >= 17)
        return std::nullopt;
    const auto [n, m] = ratio(significand(p), p.exponent + 2, significand(q), q.exponent);
    cpp_int quotient, remainder;
    boost::multiprecision::divide_qr(n, m, quotient, remainder);
    const cpp_int twice = remainder << 1;
    if (roundsUpToEven(twice, m, quotient))
        ++quotient;
    const bool negative = p.negative != q.negative;
    const cpp_int limit = cpp_int(1) << 63;
    if (quotient > limit || (quotient == limit && !negative))
        return std::nullopt;
    if (quotient == limit)
        return INT64_MIN;
    const auto magnitude = quotient.convert_to<std::int64_t>();
    return negative ? -magnitude : magnitude;
}

double nearestQuotient(const Decimal &p, const Decimal &q)
{
    const auto [n, m] = ratio(significand(p), p.exponent, significand(q), q.exponent);
    return p.isZero() ? 0.0 : nearestDouble(p.negative != q.negative, n, m);
}

RoundedQuotient quotientToDigits(const Decimal &p, const Decimal &q, int digits)
{
    if (p.isZero())
        return { {}, true };
    // N·10^k ÷ M has digits or digits + 1 digits.
    const std::int64_t k = digits - (digitCount(p) - digitCount(q));
    cpp_int n = significand(p), m = significand(q);
    if (k >= 0)
        n *= powerOfTen(k);
    else
        m *= powerOfTen(-k);
    cpp_int quotient, remainder;
    boost::multiprecision::divide_qr(n, m, quotient, remainder);
    std::int64_t exponent = p.exponent - q.exponent - k;
    bool exact = remainder == 0;
    bool up = remainder * 2 >= m;
    if (quotient >= powerOfTen(digits)) {
        // One digit too many: the dropped digit and the remainder decide.
        const auto last = static_cast<unsigned>(quotient % 10);
        quotient /= 10;
        ++exponent;
        exact = exact && last == 0;
        up = last >= 5;
    }
    if (up && !exact)
        ++quotient;
    return { decimalFromDigits(p.negative != q.negative, decimalDigits(quotient), {}, exponent),
        exact };
}

std::optional<Fraction> smallFraction(const Decimal &p, const Decimal &q, int digits)
{
    if (p.isZero())
        return Fraction {};
    // A significand has no factor 10, so not both of the factors 2 and 5: of a power 10^e put on
    // one side, at least 2^|e| stays in the reduced fraction, more than 9 digits from |e| = 30 on.
    const std::int64_t e = p.exponent - q.exponent;
    if (e >= 30 || e <= -30)
        return std::nullopt;
    cpp_int n = significand(p), m = significand(q);
    if (e >= 0)
        n *= powerOfTen(e);
    else
        m *= powerOfTen(-e);
    const cpp_int common = boost::multiprecision::gcd(n, m);
    n /= common;
    m /= common;
    const cpp_int limit = powerOfTen(digits);
    if (n >= limit || m >= limit)
        return std::nullopt;
    return Fraction { p.negative != q.negative, n.convert_to<std::uint32_t>(),
        m.convert_to<std::uint32_t>() };
}
