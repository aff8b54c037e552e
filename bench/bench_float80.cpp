// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of one operation of the software extended type, and of the same operation on the x87
// (x86-64 only) as its yardstick. Each iteration runs the operation over 1024 operand pairs of
// ordinary magnitudes; the figures are per operation.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "arith/float80.h"

namespace {

// Each benchmark iteration runs its operation once per pair, so this count also sets the items
// reported per iteration.
constexpr int pairCount = 1024;

// Entry i of x and entry i of y together form one operand pair; both vectors end up with pairCount
// entries.
struct Pairs
{
    std::vector<Float80> x, y;
};

const Pairs &pairs()
{
    // Built once, on the first call, and shared by every benchmark; the fixed seed 42 gives the
    // same operands on every run, and the x87 copies are taken from these same values.
    static const Pairs p = [] {
        Pairs p;
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        for (int i = 0; i < pairCount; ++i) {
            // Full 64-bit significands, as intermediate results have them.
            const Float80 a = float80::fromDouble(d(rng)), b = float80::fromDouble(d(rng));
            // Dividing a nonzero double by 3 or 7 gives a repeating binary fraction, which is what
            // fills the whole significand.
            p.x.push_back(float80::divide(a, float80::fromDouble(3.0)));
            p.y.push_back(float80::divide(b, float80::fromDouble(7.0)));
        }
        return p;
    }();
    return p;
}

// Takes any callable of two Float80 values and calls it on all pairs in each iteration;
// DoNotOptimize keeps each result, so the compiler cannot drop the call.
template <typename F> void perOperation(benchmark::State &state, F op)
{
    const Pairs &p = pairs();
    for (auto _ : state)
        for (int i = 0; i < pairCount; ++i)
            benchmark::DoNotOptimize(op(p.x[i], p.y[i]));
    // The rate counts every pair: 1000 iterations, for example, report 1,024,000 items, so the
    // reported rate is per operation and not per iteration.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * pairCount);
}

void BM_Float80Add(benchmark::State &state)
{
    perOperation(state, float80::add);
}
void BM_Float80Multiply(benchmark::State &state)
{
    perOperation(state, float80::multiply);
}
void BM_Float80Divide(benchmark::State &state)
{
    perOperation(state, float80::divide);
}
void BM_Float80Compare(benchmark::State &state)
{
    // The comparison's result is tested against zero, so a bool is what DoNotOptimize keeps.
    perOperation(state, [](Float80 x, Float80 y) { return float80::compare(x, y) < 0; });
}
void BM_Float80ToDouble(benchmark::State &state)
{
    // The second operand is ignored, yet all 1024 pairs are still walked, so the per-item figure
    // stays one conversion.
    perOperation(state, [](Float80 x, Float80) { return float80::toDouble(x); });
}
void BM_Float80ToInt64(benchmark::State &state)
{
    perOperation(state, [](Float80 x, Float80) { return float80::toInt64(x); });
}

BENCHMARK(BM_Float80Add);
BENCHMARK(BM_Float80Multiply);
BENCHMARK(BM_Float80Divide);
BENCHMARK(BM_Float80Compare);
BENCHMARK(BM_Float80ToDouble);
BENCHMARK(BM_Float80ToInt64);

#if defined(__x86_64__)
// The x87 itself: the same operands as long double, the yardstick only.
const std::vector<long double> &hardware(bool second)
{
    // Copies the 8 significand bytes and then the 2 sign-and-exponent bytes into the low 10 bytes
    // of each long double, the x87 layout on x86-64; the remaining bytes stay as the vector's
    // zero-initialisation left them.
    static const auto convert = [](const std::vector<Float80> &v) {
        std::vector<long double> out(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::memcpy(&out[i], &v[i].significand, 8);
            std::memcpy(reinterpret_cast<char *>(&out[i]) + 8, &v[i].signExponent, 2);
        }
        return out;
    };
    // Converted once, from the same pairs() operands, so both sides time identical values.
    static const std::vector<long double> x = convert(pairs().x), y = convert(pairs().y);
    return second ? y : x;
}

template <typename F> void perX87Operation(benchmark::State &state, F op)
{
    // Same loop and item count as perOperation, so the two sets of figures compare directly.
    const std::vector<long double> &x = hardware(false), &y = hardware(true);
    for (auto _ : state)
        for (int i = 0; i < pairCount; ++i)
            benchmark::DoNotOptimize(op(x[i], y[i]));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * pairCount);
}

void BM_X87Add(benchmark::State &state)
{
    perX87Operation(state, [](long double a, long double b) { return a + b; });
}
void BM_X87Multiply(benchmark::State &state)
{
    perX87Operation(state, [](long double a, long double b) { return a * b; });
}
void BM_X87Divide(benchmark::State &state)
{
    perX87Operation(state, [](long double a, long double b) { return a / b; });
}
void BM_X87ToDouble(benchmark::State &state)
{
    perX87Operation(state, [](long double a, long double) { return static_cast<double>(a); });
}

BENCHMARK(BM_X87Add);
BENCHMARK(BM_X87Multiply);
BENCHMARK(BM_X87Divide);
BENCHMARK(BM_X87ToDouble);
#endif

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
