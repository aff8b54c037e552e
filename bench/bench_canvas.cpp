// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of LineTo on the coordinate-system bitmap: lines across it, and lines whose far end
// lies near ±2^31, which must cost no more than their visible part.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "plot/geometry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Draws the segment (x0, y0) → (x1, y1) once per iteration on a 296 × 292 bitmap.
void lineTo(
    benchmark::State &state, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    TBitmap bitmap(geometry::pictureWidth, geometry::pictureHeight, greyRamp());
    TCanvas *canvas = bitmap.Canvas();
    int notified = 0;
    bitmap.setOnChange([&](const TRect &) { ++notified; });
    for (auto _ : state) {
        canvas->MoveTo(x0, y0);
        canvas->LineTo(x1, y1);
        benchmark::DoNotOptimize(bitmap.scanLine(0));
        benchmark::ClobberMemory();
    }
    state.counters["notified"] = benchmark::Counter(notified, benchmark::Counter::kAvgIterations);
}

} // namespace

// Across the bitmap: shallow corner to corner, and equation 1's steep right segment.
BENCHMARK_CAPTURE(lineTo, across_shallow, 0, 0, 296, 291);
BENCHMARK_CAPTURE(lineTo, across_steep, 150, 46, 296, 796);
BENCHMARK_CAPTURE(lineTo, horizontal_row_119, 150, 119, 296, 119);
// Far ends near ±2^31: the visible part is what a line across the bitmap paints.
BENCHMARK_CAPTURE(lineTo, to_row_min_int32, 150, 46, 0, kMin);
BENCHMARK_CAPTURE(lineTo, corner_to_corner_int32, kMin, kMin, kMax, kMax);
BENCHMARK_CAPTURE(lineTo, shallow_int32, kMin, 0, kMax, 291);
BENCHMARK_CAPTURE(lineTo, steep_int32, 0, kMin, 295, kMax);
// Entirely outside: nothing painted, only the clipping is computed.
BENCHMARK_CAPTURE(lineTo, outside_int32, kMin, kMin, kMax, kMin + 1000);

BENCHMARK_MAIN();
