// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, one line each, what the number layer gives for a large fixed set of inputs: readings
// (value bits, error position, exact value, fault), solves (the four result texts, the picture,
// the fault), plot mappings (the segments drawn, or the fault), and solves of systems whose
// verdict only the exact values decide (decimal multiples, numbers that differ as typed but not as
// doubles), and nearly singular systems and numbers with digits a double cannot hold, with the
// working's quotient lines. The inputs come from a fixed seed and a fixed generator of our own, so
// that the same program built for two CPUs must print the same bytes; tst_same_results compares
// them.
//   print_results [COUNT]     (cases of each kind, default 100000)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "numbers/double_text.h"
#include "numbers/exact.h"
#include "numbers/input_error.h"
#include "numbers/number_reading.h"
#include "plot/plot.h"
#include "solver/solver.h"
#include "solver/working.h"

namespace {

// splitmix64: the same numbers everywhere, unlike the standard library's distributions.
class Numbers
{
public:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_ = 0x1234567887654321u;
};

std::string digits(Numbers &g, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('0' + g.below(10));
    return s;
}

// A field's text: small integers (for the singular cases), decimals, long digit strings,
// exponents near the ends of the double and extended ranges, and some malformed texts. Every
// draw is a statement of its own: the order in which the operands of one expression are
// evaluated may differ between compilers and CPUs.
std::string text(Numbers &g)
{
    const std::string sign = g.below(3) == 0 ? "-" : "";
    const int kind = g.below(10);
    if (kind <= 2)
        return sign + std::to_string(g.below(7));
    if (kind == 3 || kind == 4) {
        const int wholeCount = kind == 3 ? 1 + g.below(4) : 1 + g.below(30);
        const std::string whole = digits(g, wholeCount);
        const int fractionCount = kind == 3 ? 1 + g.below(6) : g.below(30);
        return sign + whole + "." + digits(g, fractionCount);
    }
    if (kind == 5) {
        const bool small = g.below(2) == 0;
        const int exponent = small ? g.below(330) - 340 : g.below(660) - 330;
        const std::string first = digits(g, 1);
        const int fractionCount = g.below(20);
        const std::string fraction = digits(g, fractionCount);
        return sign + first + "." + fraction + "e" + std::to_string(exponent);
    }
    if (kind == 6) {
        // A double's shortest text.
        const double unit = static_cast<double>(g.next() >> 11) / 9007199254740992.0;
        const double x = unit * static_cast<double>(1 + g.below(1000));
        char buffer[doubleTextCapacity];
        char *end = shortestText(buffer, x, DoubleForm::plain);
        return sign + std::string(buffer, end);
    }
    if (kind == 7) {
        const std::string first = digits(g, 1);
        return sign + first + "e" + std::to_string(g.below(10000) - 5000);
    }
    if (kind == 8) {
        const int whole = g.below(20);
        const int fraction = g.below(1000);
        const int exponent = g.below(40) - 20;
        return sign + std::to_string(whole) + "." + std::to_string(fraction) + "e"
            + std::to_string(exponent);
    }
    static const char *const odd[]
        = { "", " ", "2,5", "1e", "--5", ".", "-.", "e5", "1e5120", "0e6000", "1e-5120", "1e4932",
              "1e4933", "5.", " 7", "\t1", "1.5e3x", "18446744073709551617" };
    return odd[g.below(static_cast<int>(sizeof odd / sizeof *odd))];
}

const char *faultName(const std::exception &e)
{
    if (dynamic_cast<const EInvalidOp *>(&e))
        return "EInvalidOp";
    if (dynamic_cast<const EZeroDivide *>(&e))
        return "EZeroDivide";
    if (dynamic_cast<const EOverflow *>(&e))
        return "EOverflow";
    if (dynamic_cast<const EInputError *>(&e))
        return "EInputError";
    if (dynamic_cast<const EFieldTooSmall *>(&e))
        return "EFieldTooSmall";
    return "other";
}

class Line : public SolveView
{
public:
    void showResultField(ResultField) override { }
    void setResultText(ResultField field, const std::string &text) override
    {
        out += " " + std::to_string(static_cast<int>(field)) + "=" + text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        if (visible)
            out += light == Light::green ? " green" : " red";
    }
    std::string out;
};

void printReadings(Numbers &g, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string t = text(g);
        std::printf("read %s:", t.c_str());
        try {
            const ReadResult r = readNumber(t);
            std::printf(" %04x:%016llx %d %s\n", static_cast<unsigned>(r.value.bits().signExponent),
                static_cast<unsigned long long>(r.value.bits().significand),
                static_cast<int>(r.errorPosition), decimalText(r.exact).c_str());
        } catch (const std::exception &e) {
            std::printf(" %s\n", faultName(e));
        }
    }
}

void printSolves(Numbers &g, int count)
{
    Solver solver;
    for (int i = 0; i < count; ++i) {
        const EntryTexts texts { text(g), text(g), text(g), text(g), text(g), text(g) };
        Line line;
        try {
            solver.solve(texts, ',', line);
        } catch (const std::exception &e) {
            line.out += std::string(" ") + faultName(e);
        }
        std::printf("solve %s|%s|%s|%s|%s|%s:%s\n", texts.a.c_str(), texts.b.c_str(),
            texts.u.c_str(), texts.c.c_str(), texts.d.c_str(), texts.v.c_str(), line.out.c_str());
    }
}

// The text of m × 10^scale as a pupil writes it: "-12.34", "0.005", "1200".
std::string decimal(std::int64_t m, int scale)
{
    std::string digits = std::to_string(m < 0 ? -m : m);
    if (scale >= 0) {
        digits.append(std::size_t(scale), '0');
    } else {
        const auto fraction = std::size_t(-scale);
        if (digits.size() <= fraction)
            digits.insert(0, fraction - digits.size() + 1, '0');
        digits.insert(digits.size() - fraction, ".");
    }
    return (m < 0 ? "-" : "") + digits;
}

// Decimal digits times a small factor, exactly, as digits.
std::string timesSmall(const std::string &digits, int factor)
{
    std::string product(digits.size(), '0');
    int carry = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int t = (digits[i] - '0') * factor + carry;
        product[i] = static_cast<char>('0' + t % 10);
        carry = t / 10;
    }
    return carry != 0 ? std::to_string(carry) + product : product;
}

// Systems whose verdict the exact values decide: equation 2 an exact multiple of equation 1 with
// one- to four-decimal coefficients or 25-digit ones, numbers that differ as typed but not as
// doubles, and numbers that vanish when stored.
void printMultiples(Numbers &g, int count)
{
    Solver solver;
    static const std::pair<int, int> factors[] = { { 2, 0 }, { 3, 0 }, { -2, 0 }, { 5, -1 },
        { 5, 0 }, { 10, 0 }, { 1, -1 }, { 15, -1 }, { -25, -2 }, { 0, 0 }, { 7, -3 } };
    for (int i = 0; i < count; ++i) {
        EntryTexts t;
        const int kind = g.below(4);
        if (kind <= 1) {
            const auto &[k, kScale] = factors[g.below(int(sizeof factors / sizeof *factors))];
            std::int64_t m[3];
            int scale[3];
            for (int j = 0; j < 3; ++j) {
                m[j] = g.below(3) == 0 ? 0 : g.below(200001) - 100000;
                scale[j] = -g.below(5);
            }
            t = { decimal(m[0], scale[0]), decimal(m[1], scale[1]), decimal(m[2], scale[2]),
                decimal(m[0] * k, scale[0] + kScale), decimal(m[1] * k, scale[1] + kScale),
                decimal(m[2] * k, scale[2] + kScale) };
            if (kind == 1) // the other way round: equation 1 the multiple
                t = { t.c, t.d, t.v, t.a, t.b, t.u };
        } else if (kind == 2) {
            const int k = 2 + g.below(8);
            const std::string a = digits(g, 25), b = digits(g, 25), u = digits(g, 25);
            const std::string point = "0.", scale = "e-25";
            t = { point + a, point + b, point + u, timesSmall(a, k) + scale,
                timesSmall(b, k) + scale, timesSmall(u, k) + scale };
        } else {
            // 1 + 10^−n is the double 1 from n = 17 on, and the extended 1 from n = 20 on; 10^−400
            // is stored as zero.
            const int n = 14 + g.below(12);
            const std::string nearOne = "1." + std::string(std::size_t(n - 1), '0') + "1";
            const std::string tiny = std::to_string(1 + g.below(9)) + "e-400";
            const std::string pick[] = { "0", "1", "2", "-1", nearOne, tiny };
            auto any = [&] { return pick[g.below(6)]; };
            t = { any(), any(), any(), any(), any(), any() };
        }
        Line line;
        try {
            solver.solve(t, ',', line);
        } catch (const std::exception &e) {
            line.out += std::string(" ") + faultName(e);
        }
        std::printf("multiple %s|%s|%s|%s|%s|%s:%s\n", t.a.c_str(), t.b.c_str(), t.u.c_str(),
            t.c.c_str(), t.d.c_str(), t.v.c_str(), line.out.c_str());
    }
}

// Nearly singular systems, as a pupil types rounded values: equation 2 a multiple of equation 1
// with one coefficient or right-hand side moved in its 15th to 20th digit; numbers whose digits
// a double cannot hold (subnormal, or stored as zero); numbers too small for the arithmetic. Each
// line ends with the working's lines that state a quotient.
void printNearlySingular(Numbers &g, int count)
{
    Solver solver;
    for (int i = 0; i < count; ++i) {
        EntryTexts t;
        const int kind = g.below(3);
        if (kind == 0) {
            const int k = 1 + g.below(12);
            std::int64_t m[3];
            for (std::int64_t &x : m)
                x = g.below(4) == 0 ? 0 : g.below(2001) - 1000;
            const int scale = -g.below(3);
            std::string second[3];
            for (int j = 0; j < 3; ++j)
                second[j] = decimal(m[j] * k, scale);
            // One of them moved by a unit of a far digit.
            const int moved = g.below(3);
            const int far = 15 + g.below(6);
            second[moved] += (second[moved].find('.') == std::string::npos ? "." : "")
                + std::string(std::size_t(far - 1), '0') + std::to_string(1 + g.below(9));
            t = { decimal(m[0], scale), decimal(m[1], scale), decimal(m[2], scale), second[0],
                second[1], second[2] };
        } else {
            // Subnormal, stored-as-zero, extended-subnormal and too small numbers beside small
            // whole ones.
            // Every draw a statement of its own (see text()).
            auto any = [&] {
                const int pick = g.below(kind == 1 ? 5 : 6);
                const std::string digit = std::to_string(1 + g.below(9));
                const int small = g.below(100);
                const int exponent = g.below(16);
                switch (pick) {
                case 0:
                    return std::to_string(small % 5 - 2);
                case 1:
                    return digit + "." + std::to_string(small) + "e-"
                        + std::to_string(308 + exponent);
                case 2:
                    return digit + "e-" + std::to_string(324 + exponent % 10);
                case 3:
                    return digit + "." + std::to_string(small % 10) + "e"
                        + std::to_string(exponent % 7 - 3);
                case 4:
                    return digit + "e-" + std::to_string(4940 + exponent % 10);
                default:
                    return digit + "e-" + std::to_string(4951 + small * 2);
                }
            };
            t = { any(), any(), any(), any(), any(), any() };
        }
        Line line;
        try {
            solver.solve(t, ',', line);
        } catch (const std::exception &e) {
            line.out += std::string(" ") + faultName(e);
        }
        std::string quotients;
        for (const std::string &working : workingLines(solver.record()))
            if (working.find(" / ") != std::string::npos)
                quotients += " [" + working + "]";
        std::printf("nearly %s|%s|%s|%s|%s|%s:%s%s\n", t.a.c_str(), t.b.c_str(), t.u.c_str(),
            t.c.c_str(), t.d.c_str(), t.v.c_str(), line.out.c_str(), quotients.c_str());
    }
}

void printPlots(Numbers &g, int count)
{
    Plotter plotter;
    for (int i = 0; i < count; ++i) {
        const std::string first = text(g), second = text(g), third = text(g);
        std::printf("plot %s|%s|%s:", first.c_str(), second.c_str(), third.c_str());
        try {
            if (const auto line = plotter.map(Equation::First, first, second, third)) {
                for (int k = 0; k < line->count; ++k) {
                    const PlotSegment &s = line->segments[std::size_t(k)];
                    std::printf(" (%d,%d)-(%d,%d)", static_cast<int>(s.fromX),
                        static_cast<int>(s.fromY), static_cast<int>(s.toX),
                        static_cast<int>(s.toY));
                }
                std::printf("\n");
            } else {
                std::printf(" none\n");
            }
        } catch (const std::exception &e) {
            std::printf(" %s\n", faultName(e));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    Numbers g;
    printReadings(g, count);
    printSolves(g, count);
    printPlots(g, count);
    printMultiples(g, count);
    // A tenth as many: numbers near the end of the extended range make exact integers of
    // thousands of digits.
    printNearlySingular(g, count / 10);
    return 0;
}
