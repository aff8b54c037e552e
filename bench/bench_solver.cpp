// SPDX-License-Identifier: GPL-3.0-or-later

// The number layer, one solve and one plot click, without any window.

#include <benchmark/benchmark.h>

#include <string>

#include "arith/extended.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "numbers/formatting.h"
#include "numbers/number_reading.h"
#include "numbers/rounding.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "solver/solver.h"

namespace {

void readText(benchmark::State &state, const std::string &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_ReadShort(benchmark::State &state)
{
    readText(state, "-2.5");
}
void BM_Read64Digits(benchmark::State &state)
{
    readText(state, "1234567890123456789012345678901.234567890123456789012345678901234e-20");
}
void BM_Read1MB(benchmark::State &state)
{
    readText(state, "0." + std::string(1 << 20, '0') + "1");
}
void BM_Read10MB(benchmark::State &state)
{
    readText(state, std::string(10 << 20, '0'));
}

// Storing, rounding to three decimals and formatting, as the solver shows x1.
void BM_StoreRoundFormat(benchmark::State &state)
{
    Extended value = Extended(1) / Extended(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(formatRounded(storeDouble(value), Decimals::three, ','));
    }
}

// The general formatting of a double with 15 significant digits (the library's to_chars).
void BM_FormatGeneral(benchmark::State &state)
{
    double value = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(formatNumber(value, ','));
    }
}

// A view that only keeps what it is told, as cheap as a window's fields without the painting.
class NullView : public SolveView
{
public:
    void showResultField(ResultField) override { }
    void setResultText(ResultField, const std::string &text) override { last = text; }
    void setLightVisible(Light, bool visible) override { shown = visible; }
    std::string last;
    bool shown = false;
};

// One click on "Lösung anzeigen" with the given texts.
void solveClicks(benchmark::State &state, const EntryTexts &texts)
{
    Solver solver;
    NullView view;
    for (auto _ : state) {
        solver.solve(texts, ',', view);
        benchmark::DoNotOptimize(view.last);
    }
}

void BM_Solve(benchmark::State &state)
{
    solveClicks(state, { "5", "1", "7", "2", "1", "4" });
}
void BM_SolveRule7(benchmark::State &state)
{
    solveClicks(state, { "1", "3", "1", "2", "6", "2" });
}
// Decimals as a pupil types them: a unique solution, and equation 2 three times equation 1.
void BM_SolveDecimal(benchmark::State &state)
{
    solveClicks(state, { "1.5", "-2.25", "3.1", "0.4", "1.75", "-2.2" });
}
void BM_SolveDecimalMultiple(benchmark::State &state)
{
    solveClicks(state, { "0.1", "0.2", "0.3", "0.3", "0.6", "0.9" });
}
// Six texts of 100 significant digits each, a unique solution.
void BM_Solve100Digits(benchmark::State &state)
{
    auto digits = [](char first) {
        std::string text(1, first);
        for (int i = 1; i < 100; ++i)
            text += static_cast<char>('0' + (i * 7 + first) % 10);
        return text.substr(0, 50) + "." + text.substr(50);
    };
    solveClicks(
        state, { digits('5'), digits('1'), digits('7'), digits('2'), digits('3'), digits('4') });
}

// The mapping of a plot click alone: reading the three fields and computing the three rows.
void BM_PlotMap(benchmark::State &state)
{
    Plotter plotter;
    for (auto _ : state)
        benchmark::DoNotOptimize(plotter.map(Equation::First, "5", "1", "7"));
}

void BM_PlotClick(benchmark::State &state)
{
    std::vector<std::uint32_t> ramp(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        ramp[i] = i << 16 | i << 8 | i;
    TBitmap bitmap(geometry::pictureWidth, geometry::pictureHeight, ramp);
    Plotter plotter;
    for (auto _ : state) {
        if (const auto line = plotter.map(Equation::First, "5", "1", "7"))
            Plotter::draw(*bitmap.Canvas(), *line);
        benchmark::DoNotOptimize(bitmap.scanLine(0));
    }
}

} // namespace

BENCHMARK(BM_ReadShort);
BENCHMARK(BM_Read64Digits);
BENCHMARK(BM_Read1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreRoundFormat);
BENCHMARK(BM_FormatGeneral);
BENCHMARK(BM_Solve);
BENCHMARK(BM_SolveRule7);
BENCHMARK(BM_SolveDecimal);
BENCHMARK(BM_SolveDecimalMultiple);
BENCHMARK(BM_Solve100Digits);
BENCHMARK(BM_PlotMap);
BENCHMARK(BM_PlotClick);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
