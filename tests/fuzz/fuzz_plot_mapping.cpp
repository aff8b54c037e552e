// SPDX-License-Identifier: GPL-3.0-or-later

// Mapping one equation to the segments of its line with three arbitrary texts (the coefficient of
// x1, of x2 and the right-hand side, separated by newlines). Beside "no crash, no undefined
// behaviour": the only errors are input errors and numbers too small for the arithmetic, each
// naming a field of the equation mapped, and the overflow of a field's number; mapping again, or as
// the other equation, gives the same line; nothing is mapped when both coefficients are zero, and a
// line that crosses the picture is always mapped; drawing paints exactly the pixels of the
// reference segments, each within one pixel of the ideal line (one and a half for a line drawn as
// two segments from column 150, whose start row and end rows are rounded before the walk), and a
// line clipped to the picture leaves no row or column that it crosses well inside without a pixel.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/ideal_line.h"
#include "tests/support/reference_line.h"

#include <cstring>
#include <optional>

namespace {

enum class Ending { Mapped, InputError, TooSmall, Overflow, InvalidOp, ZeroDivide };

struct Mapping
{
    Ending ending = Ending::Mapped;
    std::optional<PlotLine> line;
    Field inputErrorField = Field::a;
};

// Any other exception leaves this function and ends the run as a crash.
Mapping map(Plotter &plotter, Equation equation, const std::vector<std::string> &t)
{
    Mapping m;
    try {
        m.line = plotter.map(equation, t[0], t[1], t[2]);
    } catch (const EInputError &e) {
        m.ending = Ending::InputError;
        m.inputErrorField = e.field();
    } catch (const EFieldTooSmall &e) {
        m.ending = Ending::TooSmall;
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
    return x.ending == y.ending && x.line == y.line;
}

std::string describe(const std::vector<std::string> &t, const Mapping &m)
{
    std::string out = shown(t[0]) + " " + shown(t[1]) + " " + shown(t[2]) + " ending "
        + std::to_string(static_cast<int>(m.ending));
    if (m.line)
        for (int i = 0; i < m.line->count; ++i) {
            const PlotSegment &s = m.line->segments[std::size_t(i)];
            out += " segment (" + std::to_string(s.fromX) + ", " + std::to_string(s.fromY) + ") ("
                + std::to_string(s.toX) + ", " + std::to_string(s.toY) + ")";
        }
    return out;
}

// True when reading and storing one of the texts overflows.
bool someFieldOverflows(const std::vector<std::string> &t)
{
    for (const std::string &text : t) {
        std::int32_t position = 0;
        try {
            readField(Field::a, text, position);
        } catch (const EOverflow &) {
            return true;
        } catch (const EInputError &) {
            return false;
        } catch (const EFieldTooSmall &) {
            return false;
        }
    }
    return false;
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
    FUZZ_CHECK(second.ending == first.ending && second.line == first.line, what);
    FUZZ_CHECK(first.ending != Ending::InvalidOp && first.ending != Ending::ZeroDivide, what);
    FUZZ_CHECK(first.ending != Ending::Overflow || someFieldOverflows(texts), what);
    if (first.ending == Ending::InputError || first.ending == Ending::TooSmall) {
        const Field f = first.inputErrorField, g = second.inputErrorField;
        FUZZ_CHECK(f == Field::a || f == Field::b || f == Field::u, what);
        FUZZ_CHECK(g == (f == Field::a ? Field::c : f == Field::b ? Field::d : Field::v), what);
    }
    if (first.ending != Ending::Mapped)
        return 0;

    using geometry::pictureHeight, geometry::pictureWidth;
    TBitmap actual(pictureWidth, pictureHeight, greyRamp());
    std::memset(actual.scanLine(0), 255, std::size_t(pictureWidth) * pictureHeight);
    if (plotter.last().first == 0 && plotter.last().second == 0) {
        FUZZ_CHECK(!first.line, what);
        return 0;
    }
    const IdealLine ideal(plotter.last().first, plotter.last().second, plotter.last().third);
    if (!first.line) {
        FUZZ_CHECK(!ideal.crosses(actual), what);
        return 0;
    }
    const PlotLine line = *first.line;
    FUZZ_CHECK(line.count == 1 || line.count == 2, what);
    const bool twoSegments = line.count == 2;
    if (twoSegments) {
        FUZZ_CHECK(plotter.last().second != 0, what);
        using geometry::leftColumn, geometry::rightColumn, geometry::startColumn;
        const PlotSegment left { startColumn, plotter.last().y0, leftColumn, plotter.last().yL };
        const PlotSegment right { startColumn, plotter.last().y0, rightColumn, plotter.last().yR };
        FUZZ_CHECK(line.segments[0] == left && line.segments[1] == right, what);
    }

    // The line drawn on the coordinate-system picture's size against the reference walk, and
    // against the ideal line.
    TBitmap wanted(pictureWidth, pictureHeight, greyRamp());
    std::memset(wanted.scanLine(0), 255, std::size_t(pictureWidth) * pictureHeight);
    Plotter::draw(*actual.Canvas(), line);
    for (int i = 0; i < line.count; ++i) {
        const PlotSegment &s = line.segments[std::size_t(i)];
        directReference(wanted, { s.fromX, s.fromY, s.toX, s.toY }, 0);
    }
    FUZZ_CHECK(std::memcmp(actual.scanLine(0), wanted.scanLine(0),
                   std::size_t(pictureWidth) * pictureHeight)
            == 0,
        what);
    const LineCheck check = checkPainted(actual, ideal, 0);
    FUZZ_CHECK(check.farthest <= (twoSegments ? 1.5 : 1.0),
        what + " farthest " + std::to_string(check.farthest));
    FUZZ_CHECK(
        twoSegments || check.uncovered < 0, what + " uncovered " + std::to_string(check.uncovered));
    return 0;
}
