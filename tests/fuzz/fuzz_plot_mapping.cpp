// Mapping one equation to pixel rows with three arbitrary texts (the coefficient of x1, of x2 and
// the right-hand side, separated by newlines). Beside "no crash, no undefined behaviour": the
// only errors are the four error classes, an input error names a field of the equation mapped;
// nothing is mapped exactly when the coefficient of x2 reads as zero; mapping again, or as the
// other equation, gives the same rows; drawing the rows paints exactly the pixels of the two
// reference segments on the coordinate-system bitmap.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "plot/plot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/platform/reference_line.h"

#include <cstring>
#include <optional>

namespace {

enum class Ending { Mapped, InputError, Overflow, InvalidOp, ZeroDivide };

struct Mapping
{
    Ending ending = Ending::Mapped;
    std::optional<PlotRows> rows;
    Field inputErrorField = Field::a;
};

// Any other exception leaves this function and ends the run as a crash.
Mapping map(Plotter &plotter, Equation equation, const std::vector<std::string> &t)
{
    Mapping m;
    try {
        m.rows = plotter.map(equation, t[0], t[1], t[2]);
    } catch (const EInputError &e) {
        m.ending = Ending::InputError;
        m.inputErrorField = e.field();
    } catch (const EOverflow &) {
        m.ending = Ending::Overflow;
    } catch (const EInvalidOp &) {
        m.ending = Ending::InvalidOp;
    } catch (const EZeroDivide &) {
        m.ending = Ending::ZeroDivide;
    }
    return m;
}

bool sameMapping(const Mapping &x, const Mapping &y)
{
    return x.ending == y.ending && x.rows == y.rows;
}

std::string describe(const std::vector<std::string> &t, const Mapping &m)
{
    std::string out = shown(t[0]) + " " + shown(t[1]) + " " + shown(t[2]) + " ending "
        + std::to_string(static_cast<int>(m.ending));
    if (m.rows)
        out += " rows " + std::to_string(m.rows->y0) + " " + std::to_string(m.rows->yL) + " "
            + std::to_string(m.rows->yR);
    return out;
}

std::vector<std::uint32_t> greyRamp()
{
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = i * 0x010101u;
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::vector<std::string> texts = splitTexts(inputText(data, size), 3);
    Plotter plotter;
    const Mapping first = map(plotter, Equation::First, texts);
    const std::string what = describe(texts, first);

    FUZZ_CHECK(sameMapping(first, map(plotter, Equation::First, texts)), what);
    Plotter other;
    const Mapping second = map(other, Equation::Second, texts);
    FUZZ_CHECK(second.ending == first.ending && second.rows == first.rows, what);
    if (first.ending == Ending::InputError) {
        const Field f = first.inputErrorField, g = second.inputErrorField;
        FUZZ_CHECK(f == Field::a || f == Field::b || f == Field::u, what);
        FUZZ_CHECK(g == (f == Field::a ? Field::c : f == Field::b ? Field::d : Field::v), what);
    }
    if (first.ending != Ending::Mapped)
        return 0;

    FUZZ_CHECK(first.rows.has_value() == (plotter.second != 0), what);
    if (!first.rows)
        return 0;
    const PlotRows rows = *first.rows;
    FUZZ_CHECK(plotter.y0 == rows.y0 && plotter.yL == rows.yL && plotter.yR == rows.yR, what);

    // The rows drawn on the coordinate-system picture's size against the reference.
    TBitmap actual(296, 292, greyRamp());
    TBitmap wanted(296, 292, greyRamp());
    std::memset(actual.scanLine(0), 255, 296 * 292);
    std::memset(wanted.scanLine(0), 255, 296 * 292);
    Plotter::draw(*actual.Canvas(), rows);
    directReference(wanted, { 150, rows.y0, 0, rows.yL }, 0);
    directReference(wanted, { 150, rows.y0, 296, rows.yR }, 0);
    FUZZ_CHECK(std::memcmp(actual.scanLine(0), wanted.scanLine(0), 296 * 292) == 0, what);
    return 0;
}
