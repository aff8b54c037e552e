// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numbers as typed, exactly: decimal numbers, the products and differences the solver decides
// on, and the few quotients it takes from them. Integers of any size are Boost.Multiprecision's
// cpp_int, inside exact.cpp only; short significands take 128-bit integers instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// (−1)^negative × significand × 10^exponent, exactly. The significand has no trailing zero digit;
// zero is the significand 0 (no sign, exponent 0). A significand of at most 19 digits is held in
// small, a longer one as its decimal digits (the first nonzero, as characters) with small = 0; a
// vector rather than a string, so that a short number costs nothing to make, move or destroy.
struct Decimal
{
    bool negative = false;
    std::uint64_t small = 0;
    std::vector<char> digits;
    std::int64_t exponent = 0;

    bool isZero() const { return small == 0 && digits.empty(); }
    // The significand's decimal digits: "0" for zero.
    std::string significandDigits() const;

    friend bool operator==(const Decimal &, const Decimal &) = default;
};

// The decimal whose significand has the digits of first followed by those of second (decimal
// digits only; leading and trailing zeros allowed), times 10^exponent, with that sign; all digits
// zero give zero. The reader passes the digits before and after the point as they stand in the
// text, without copying them.
Decimal decimalFromDigits(
    bool negative, std::string_view first, std::string_view second, std::int64_t exponent);
// The same, written into target.
void assignDecimal(Decimal &target, bool negative, std::string_view first, std::string_view second,
    std::int64_t exponent);
// (−1)^negative × significand × 10^exponent written into target, for a significand that is not
// zero: the number reader's way for the numbers of at most 19 digits it accumulated itself.
inline void assignSmallDecimal(
    Decimal &target, bool negative, std::uint64_t significand, std::int64_t exponent)
{
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    target.negative = negative;
    target.small = significand;
    target.digits.clear();
    target.exponent = exponent;
}

// The text of a decimal as the number reading takes it: "-25e-2", "0".
std::string decimalText(const Decimal &value);

// p·q − r·s exactly, as D = a·d − c·b is formed from the numbers typed. Never faults.
Decimal exactDeterminant(const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s);

// The decimal exponent of the first significant digit of x (x not zero): 2 for 125, −3 for 0.005.
std::int64_t leadingExponent(const Decimal &x);

// True when |s − p ÷ q| ≤ 10^unitExponent exactly (q not zero): s lies within one unit of that
// place of the quotient. Never faults.
bool quotientWithin(
    const Decimal &s, const Decimal &p, const Decimal &q, std::int64_t unitExponent);

// True when p·q = r·s exactly. Never faults.
bool productsEqual(const Decimal &p, const Decimal &q, const Decimal &r, const Decimal &s);

// p ÷ q (q not zero) times 100, rounded to the nearest integer, ties to even, when that integer
// lies in −2^63 … 2^63 − 1; otherwise nothing. Never faults.
std::optional<std::int64_t> exactHundredths(const Decimal &p, const Decimal &q);
// p ÷ q (q not zero) rounded once to the nearest double; beyond the double range EOverflow.
double nearestQuotient(const Decimal &p, const Decimal &q);

// p ÷ q (q not zero) rounded to at most digits significant digits (digits ≥ 1), half away from
// zero, and whether that is p ÷ q itself: exact for a quotient whose decimal ends within those
// digits. Never faults.
struct RoundedQuotient
{
    Decimal value;
    bool exact = false;
};
RoundedQuotient quotientToDigits(const Decimal &p, const Decimal &q, int digits);

// p ÷ q (q not zero) as a reduced fraction, when its numerator and its denominator have at most
// digits decimal digits each (1 ≤ digits ≤ 9); a whole number has the denominator 1, zero is 0/1.
// Never faults.
struct Fraction
{
    bool negative = false;
    std::uint32_t numerator = 0, denominator = 1;
};
std::optional<Fraction> smallFraction(const Decimal &p, const Decimal &q, int digits);
