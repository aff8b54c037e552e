// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes read as the text of an entry field. Beside "no crash, no undefined behaviour":
// the error position lies in [0, length + 1]; a text taken whole gives a finite value; reading is
// deterministic to the bit; the only faults are the arithmetic ones, and they leave the arithmetic
// settings in force; a leading blank, a leading "-", a trailing blank and a cut after the error
// position change the result exactly as the reading rule says; a text taken whole has a digit
// before its exponent; readField agrees with readNumber; a text taken whole is too small exactly
// when its value is zero and a digit before its exponent is not. The exact value of a text taken
// whole is zero exactly where the value is, has the value's sign otherwise, is negated by a leading
// "-", and its own text reads back to it.

#include "numbers/input_error.h"
#include "numbers/number_reading.h"
#include "numbers/rounding.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

enum class Fault { None, Overflow, InvalidOp, ZeroDivide };

struct Outcome
{
    Fault fault = Fault::None;
    Float80 value;
    std::int32_t errorPosition = 0;
    Decimal exact;
    bool tooSmall = false;
};

bool sameOutcome(const Outcome &x, const Outcome &y)
{
    return x.fault == y.fault
        && (x.fault != Fault::None
            || (x.errorPosition == y.errorPosition && x.value == y.value && x.exact == y.exact));
}

std::string describe(std::string_view text, const Outcome &o)
{
    static const char *const faults[] = { "none", "EOverflow", "EInvalidOp", "EZeroDivide" };
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " -> fault %s, value %04x:%016llx, position %d",
        faults[static_cast<int>(o.fault)], static_cast<unsigned>(o.value.signExponent),
        static_cast<unsigned long long>(o.value.significand), static_cast<int>(o.errorPosition));
    return shown(text) + buffer + ", exact " + decimalText(o.exact);
}

// Any other exception leaves this function and ends the run as a crash.
Outcome read(std::string_view text)
{
    Outcome o;
    try {
        ReadResult r = readNumber(text);
        o.value = r.value.bits();
        o.errorPosition = r.errorPosition;
        o.exact = std::move(r.exact);
        o.tooSmall = r.tooSmall;
    } catch (const EOverflow &) {
        o.fault = Fault::Overflow;
    } catch (const EInvalidOp &) {
        o.fault = Fault::InvalidOp;
    } catch (const EZeroDivide &) {
        o.fault = Fault::ZeroDivide;
    }
    return o;
}

void checkReadField(std::string_view text, const Outcome &o)
{
    std::int32_t position = -1;
    try {
        const double stored = readField(Field::d, text, position);
        FUZZ_CHECK(
            o.fault == Fault::None && o.errorPosition == 0 && !o.tooSmall, describe(text, o));
        FUZZ_CHECK(position == 0, describe(text, o));
        FUZZ_CHECK(
            std::isfinite(stored) && stored == float80::toDouble(o.value), describe(text, o));
    } catch (const EInputError &e) {
        FUZZ_CHECK(o.fault == Fault::None && o.errorPosition != 0, describe(text, o));
        FUZZ_CHECK(position == o.errorPosition, describe(text, o));
        FUZZ_CHECK(e.field() == Field::d && std::strlen(e.what()) > 0, describe(text, o));
    } catch (const EFieldTooSmall &e) {
        FUZZ_CHECK(o.fault == Fault::None && o.errorPosition == 0 && o.tooSmall, describe(text, o));
        FUZZ_CHECK(e.field() == Field::d && std::strlen(e.what()) > 0, describe(text, o));
    } catch (const EOverflow &) {
        // Either the reading overflowed or the value is beyond the double range.
        FUZZ_CHECK(o.fault == Fault::Overflow
                || (o.fault == Fault::None && o.errorPosition == 0
                    && std::isinf(float80::toDouble(o.value))),
            describe(text, o));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string_view text = inputText(data, size);
    const Outcome o = read(text);

    FUZZ_CHECK(sameOutcome(o, read(text)), describe(text, o));
    checkReadField(text, o);
    if (o.fault == Fault::None) {
        FUZZ_CHECK(
            o.errorPosition >= 0 && std::size_t(o.errorPosition) <= size + 1, describe(text, o));
        FUZZ_CHECK(o.errorPosition != 0 || o.value.isFinite(), describe(text, o));
        FUZZ_CHECK(!o.value.isNaN(), describe(text, o));
        // A malformed text gives the digits without sign or scale: never negative.
        FUZZ_CHECK(o.errorPosition == 0 || !o.value.sign(), describe(text, o));
        // A number taken whole has a digit before its exponent.
        if (o.errorPosition == 0) {
            const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
            FUZZ_CHECK(
                mantissa.find_first_of("0123456789") != std::string_view::npos, describe(text, o));
            // Too small: a nonzero digit, and the value zero.
            FUZZ_CHECK(o.tooSmall
                    == (o.value.isZero()
                        && mantissa.find_first_of("123456789") != std::string_view::npos),
                describe(text, o));
        }
        // The exact value: zero where the value is, of the value's sign, its text read back.
        FUZZ_CHECK(
            o.exact.isZero() == (o.errorPosition != 0 || o.value.isZero()), describe(text, o));
        FUZZ_CHECK(o.exact.isZero() || o.exact.negative == o.value.sign(), describe(text, o));
        if (o.errorPosition == 0) {
            const Outcome again = read(decimalText(o.exact));
            FUZZ_CHECK(again.fault == Fault::None && again.exact == o.exact, describe(text, o));
        }
    }

    // A trailing blank changes nothing, unless the text is blanks only (or empty), where it moves
    // the end one further.
    if (text.find_first_not_of(' ') != std::string_view::npos) {
        const std::string trailing = std::string(text) + " ";
        FUZZ_CHECK(sameOutcome(o, read(trailing)), describe(trailing, read(trailing)));
    }

    // A leading blank is skipped: the same value, a position one further on.
    const std::string blank = " " + std::string(text);
    Outcome shifted = o;
    if (o.fault == Fault::None && o.errorPosition != 0)
        ++shifted.errorPosition;
    FUZZ_CHECK(sameOutcome(shifted, read(blank)), describe(blank, read(blank)));

    // A "-" before a text that has no blank or sign of its own negates a value taken whole and
    // leaves a malformed text's digits unsigned.
    if (size == 0 || (text[0] != ' ' && text[0] != '-' && text[0] != '+')) {
        const std::string minus = "-" + std::string(text);
        Outcome negated = shifted;
        if (o.fault == Fault::None && o.errorPosition == 0) {
            negated.value = float80::negate(o.value);
            negated.exact.negative = !o.exact.isZero() && !o.exact.negative;
        }
        FUZZ_CHECK(sameOutcome(negated, read(minus)), describe(minus, read(minus)));
    }

    // Reading stops at the error position: the text cut just before it has taken the same bytes,
    // so it ends too soon with the same digits, or is taken whole (its scaling may overflow).
    if (o.fault == Fault::None && o.errorPosition != 0 && std::size_t(o.errorPosition) <= size) {
        const std::string_view cut = text.substr(0, std::size_t(o.errorPosition) - 1);
        const Outcome c = read(cut);
        const bool tooSoon
            = c.fault == Fault::None && c.errorPosition == o.errorPosition && c.value == o.value;
        const bool whole
            = c.errorPosition == 0 && (c.fault == Fault::None || c.fault == Fault::Overflow);
        FUZZ_CHECK(tooSoon || whole, describe(text, o) + "; cut " + describe(cut, c));
    }
    return 0;
}
