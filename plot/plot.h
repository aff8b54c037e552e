// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Mapping one equation to the segments of its line on the coordinate-system bitmap, and drawing
// them. Qt-free.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/input_error.h"
#include "plot/geometry.h"

class TCanvas;

enum class Equation { First, Second };

// A segment from (fromX, fromY) to (toX, toY): its start pixel is painted, its end pixel not.
struct PlotSegment
{
    std::int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    friend auto operator<=>(const PlotSegment &, const PlotSegment &) = default;
};

// The segments that draw one line, in drawing order.
struct PlotLine
{
    std::array<PlotSegment, 2> segments {};
    int count = 0;
    friend bool operator==(const PlotLine &, const PlotLine &) = default;
    // Segment by segment, then the count: the order a defaulted comparison would give, written
    // out because not every standard library has std::array's <=> yet.
    friend std::strong_ordering operator<=>(const PlotLine &x, const PlotLine &y)
    {
        for (std::size_t i = 0; i < x.segments.size(); ++i) {
            if (const auto order = x.segments[i] <=> y.segments[i]; order != 0)
                return order;
        }
        return x.count <=> y.count;
    }
};

// The plot variables: they live as long as the window and keep what the last click wrote.
class Plotter
{
public:
    // Reads and stores the three fields of the equation (Latin-1: the coefficient of x1, of x2,
    // the right-hand side) and maps its line a·x1 + b·x2 = u to the coordinate system of
    // plot/geometry.h: 14.5 pixels per unit on both axes, the origin at column 150, row 148.
    //
    // As a rule the line x2 = q − m·x1 is drawn as two segments from its row y0 on column 150,
    // one to its row yL on column 0 and one to its row yR on column 296. Where those rows do not
    // fit in 32 bits, m or q overflows a double, or b is zero, the line is instead clipped in
    // extended precision to a picture of the given size (by default the coordinate system's) and
    // drawn as one segment across it, each pixel within one pixel of the line. Gives nothing when
    // a and b are both zero, or when the clipped line misses the picture.
    //
    // Throws EInputError for a malformed field, EFieldOverflow when a field's number overflows when
    // read or stored, EFieldTooSmall when it is too small for the arithmetic; nothing else.
    std::optional<PlotLine> map(Equation equation, std::string_view first, std::string_view second,
        std::string_view third, geometry::PictureSize picture = {});

    // Draws the segments in order: MoveTo the start, LineTo the end of each.
    static void draw(TCanvas &canvas, const PlotLine &line);

    // The plot variables by their names: the three numbers of an equation, each as the last
    // click that read it stored it (a field that fails to read stores nothing, the ones before it
    // are stored); m and q as stored by the last click that could store them; y0, yL and yR of
    // the last line drawn as two segments from column 150; the error position of the last field
    // read (0 when it was read). Zero at first.
    struct Values
    {
        double first = 0, second = 0, third = 0;
        double m = 0, q = 0;
        std::int32_t y0 = 0, yL = 0, yR = 0;
        std::int32_t errorPosition = 0;
    };
    // The variables as the last click left them, for tests, tools and benchmarks; only map
    // writes them.
    const Values &last() const { return last_; }

private:
    bool twoSegments(PlotLine &line);

    Values last_;
};
