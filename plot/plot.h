#pragma once

// Mapping one equation to the pixel rows of its line on the coordinate-system bitmap, and drawing
// its two segments. Qt-free.

#include <cstdint>
#include <optional>
#include <string_view>

#include "solver/fields.h"

class TCanvas;

enum class Equation { First, Second };

// The rows of the line on column 150 (y0), column 0 (yL) and column 296 (yR).
struct PlotRows
{
    std::int32_t y0 = 0, yL = 0, yR = 0;
    friend bool operator==(const PlotRows &, const PlotRows &) = default;
};

// The plot variables: they live as long as the window and keep what the last click wrote.
class Plotter
{
public:
    // Reads and stores the three fields of the equation (Latin-1: the coefficient of x1, of x2,
    // the right-hand side) and maps its line x2 = q − m·x1 to pixel rows, 14.5 pixels per unit,
    // origin at column 150, row 148. Gives nothing when the coefficient of x2 reads as zero.
    // Throws EInputError for a malformed field, EOverflow when a stored value overflows,
    // EInvalidOp when a row lies outside the signed 64-bit range.
    std::optional<PlotRows> map(
        Equation equation, std::string_view first, std::string_view second, std::string_view third);

    // Draws the two segments: from (150, y0) to (0, yL) and from (150, y0) to (296, yR).
    static void draw(TCanvas &canvas, const PlotRows &rows);

    double first = 0, second = 0, third = 0;
    double m = 0, q = 0;
    std::int32_t y0 = 0, yL = 0, yR = 0;
    std::int32_t errorPosition = 0;
};
