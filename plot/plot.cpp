#include "plot.h"

#include "platform/canvas.h"
#include "solver/rounding.h"

namespace {

constexpr std::int32_t startColumn = 150;
constexpr std::int32_t leftColumn = 0;
constexpr std::int32_t rightColumn = 296;
constexpr float originRow = 148.0f;
constexpr float scale = 14.5f; // pixels per unit, on both axes and for both equations

struct EquationFields
{
    Field first, second, third;
};

EquationFields fieldsOf(Equation equation)
{
    if (equation == Equation::First)
        return { Field::a, Field::b, Field::u };
    return { Field::c, Field::d, Field::v };
}

} // namespace

std::optional<PlotRows> Plotter::map(Equation equation, std::string_view firstText,
    std::string_view secondText, std::string_view thirdText)
{
    const EquationFields fields = fieldsOf(equation);
    first = readField(fields.first, firstText, errorPosition);
    second = readField(fields.second, secondText, errorPosition);
    third = readField(fields.third, thirdText, errorPosition);
    if (second == 0)
        return std::nullopt;

    m = storeDouble(Extended(first) / Extended(second));
    q = storeDouble(Extended(third) / Extended(second));

    // The point with x1 = 0 on the start column; the ends 150 columns to the left and 146 to the
    // right of it.
    y0 = roundToPixel(Extended(originRow) - Extended(scale) * Extended(q));
    yL = roundToPixel(Extended(y0) - Extended(startColumn - leftColumn) * Extended(m));
    yR = roundToPixel(Extended(y0) + Extended(rightColumn - startColumn) * Extended(m));
    return PlotRows { y0, yL, yR };
}

void Plotter::draw(TCanvas &canvas, const PlotRows &rows)
{
    canvas.MoveTo(startColumn, rows.y0);
    canvas.LineTo(leftColumn, rows.yL);
    canvas.MoveTo(startColumn, rows.y0);
    canvas.LineTo(rightColumn, rows.yR);
}
