// SPDX-License-Identifier: GPL-3.0-or-later

// solve_plot_timing: one solve ("5 1 7 / 2 1 4") and one plot click (map and draw, equation 1)
// as BM_Solve and BM_PlotClick of bench_solver time them, without Google Benchmark, so that the
// same program runs natively and as WebAssembly under node: the median of 15 rounds of 20,000
// calls each, in nanoseconds a call.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "plot/plot.h"
#include "solver/solver.h"

namespace {
class Sink : public SolveView
{
public:
    void showResultField(ResultField) override { }
    void setResultText(ResultField, const std::string &text) override { length += text.size(); }
    void setLightVisible(Light, bool visible) override { length += visible ? 1 : 0; }
    std::size_t length = 0;
};

template <class Call> double medianNanoseconds(Call call)
{
    constexpr int rounds = 15, calls = 20'000;
    std::vector<double> perCall;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            call();
        const std::chrono::duration<double, std::nano> spent
            = std::chrono::steady_clock::now() - start;
        perCall.push_back(spent.count() / calls);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[rounds / 2];
}
} // namespace

int main()
{
    Solver solver;
    Sink sink;
    const EntryTexts texts { "5", "1", "7", "2", "1", "4" };
    const double solve = medianNanoseconds([&] { solver.solve(texts, '.', sink); });

    std::vector<std::uint32_t> ramp(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        ramp[i] = i << 16 | i << 8 | i;
    TBitmap bitmap(296, 292, ramp);
    Plotter plotter;
    const double plot = medianNanoseconds([&] {
        if (const auto line = plotter.map(Equation::First, "5", "1", "7"))
            Plotter::draw(*bitmap.Canvas(), *line);
    });
    std::printf("one solve: %.0f ns\none plot click (map and draw): %.0f ns\n(%zu)\n", solve, plot,
        sink.length % 10);
    return 0;
}
