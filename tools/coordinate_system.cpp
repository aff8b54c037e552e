// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/coordinate_system.h"

#include "tools/pixel_font.h"
#include "tools/random.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using geometry::axisColumn;
using geometry::axisRow;

constexpr std::uint64_t seed = 0x44657465726D696EULL;

// Columns of the numbers beside the vertical axis: the positive ones end at column 145, so
// that a blank column keeps them off the tick that starts at 147; the negative ones start with
// their minus sign right of the axis and end at column 155.
constexpr int leftNumbersRight = 145;
constexpr int rightNumbersLeft = 150;
constexpr int rightNumbersRight = 155;
constexpr int upperNumbersTop = 139;
constexpr int lowerNumbersTop = 149;

// A weighted list of grey levels, first level given, one weight per level. A draw picks one of
// the weights' units at random and gives its level, looked up rather than counted out, since the
// speckle draws once for each of the picture's 86,432 pixels.
class LevelWeights
{
public:
    LevelWeights(int firstLevel, std::initializer_list<int> weights)
    {
        int level = firstLevel;
        for (const int w : weights) {
            levels_.insert(levels_.end(), static_cast<std::size_t>(w), level);
            ++level;
        }
    }

    int draw(Pcg32 &random) const
    {
        return levels_[random.below(static_cast<std::uint32_t>(levels_.size()))];
    }

private:
    std::vector<int> levels_; // the level of each unit of weight, in order
};

// The background: levels 219..255 in ten-thousandths. 1 % lies below 240, 13 % is pure white,
// and the bell over 240..254 puts the mean at 250.1.
const LevelWeights &speckle()
{
    static const LevelWeights table { 219,
        {
            2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8,
            12, // 219..239
            5, 14, 35, 80, 166, 305, 503, 743, 981, 1158, 1225, 1158, 981, 743, 503, // 240..254
            1300, // 255
        } };
    return table;
}

// Ink of a line drawn once with a worn pen: mostly dark, now and then black or lighter.
int axisLevel(Pcg32 &random, int usualLow, int usualHigh, int lightHigh)
{
    const std::uint32_t kind = random.below(100);
    if (kind < 10)
        return random.between(0, 30);
    if (kind < 95)
        return random.between(usualLow, usualHigh);
    return random.between(usualHigh + 1, lightHigh);
}

int inkLevel(Pcg32 &random, char cell)
{
    return cell == '#' ? random.between(0, 80) : random.between(110, 170);
}

// Ticks are a little lighter than the numbers, one pixel in five light grey.
int tickLevel(Pcg32 &random)
{
    return random.below(5) == 0 ? random.between(160, 195) : random.between(10, 140);
}

void put(Raster &r, int x, int y, int level)
{
    r.set(x, y, static_cast<std::uint8_t>(level));
}

void drawGlyph(Raster &r, Pcg32 &random, char c, int left, int top)
{
    const std::vector<std::string_view> &rows = glyph(c);
    for (int dy = 0; dy < static_cast<int>(rows.size()); ++dy) {
        const std::string_view row = rows[static_cast<std::size_t>(dy)];
        for (int dx = 0; dx < static_cast<int>(row.size()); ++dx) {
            const char cell = row[static_cast<std::size_t>(dx)];
            if (cell != '.')
                put(r, left + dx, top + dy, inkLevel(random, cell));
        }
    }
}

// Draws value with its minus sign (if any) starting at column left and its digit ending at
// column right; the rows are top..top+6.
void drawNumber(Raster &r, Pcg32 &random, int value, int left, int right, int top)
{
    const char digit = static_cast<char>('0' + (value < 0 ? -value : value));
    if (value < 0)
        drawGlyph(r, random, '-', left, top);
    drawGlyph(r, random, digit, right - glyphWidth(digit) + 1, top);
}

void drawLetters(Raster &r, Pcg32 &random)
{
    // A lower-case y left of the top of the vertical axis, x 141..144, y 4..9.
    static const std::vector<std::string_view> y { "#..#", "#..#", "+#.#", ".+#+", "..#.", "##+." };
    // The left half of a lower-case x at the right edge, x 294..295, y 154..158; the rest of the
    // letter lies beyond the picture.
    static const std::vector<std::string_view> x { "#.", "+#", ".+", "+#", "#." };
    for (int dy = 0; dy < static_cast<int>(y.size()); ++dy)
        for (int dx = 0; dx < 4; ++dx)
            if (const char c = y[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
                c != '.')
                put(r, 141 + dx, 4 + dy, inkLevel(random, c));
    for (int dy = 0; dy < static_cast<int>(x.size()); ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (const char c = x[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
                c != '.')
                put(r, 294 + dx, 154 + dy, inkLevel(random, c));
}

} // namespace

const std::array<AxisMark, 19> &axisMarks()
{
    static const std::array<AxisMark, 19> marks { {
        { -9, 14, 14, 19, 279, 277 },
        { -8, 29, 28, 34, 264, 263 },
        { -7, 44, 44, 49, 249, 248 },
        { -6, 59, 58, 63, 235, 233 },
        { -5, 74, 73, 78, 220, 219 },
        { -4, 89, 88, 93, 206, 204 },
        { -3, 103, 103, 108, 191, 189 },
        { -2, 118, 118, 123, 176, 175 },
        { -1, 133, 133, 137, 162, 160 },
        { 0, -1, 150, 153, -1, -1 },
        { 1, 163, 163, 164, 132, 131 },
        { 2, 178, 177, 181, 118, 116 },
        { 3, 193, 192, 196, 103, 101 },
        { 4, 208, 207, 210, 88, 87 },
        { 5, 223, 222, 225, 74, 72 },
        { 6, 238, 237, 240, 59, 57 },
        { 7, 253, 252, 255, 44, 43 },
        { 8, 268, 267, 270, 30, 28 },
        { 9, 282, 282, 285, 15, 13 },
    } };
    return marks;
}

Raster drawCoordinateSystem()
{
    Pcg32 random(seed);
    Raster r(geometry::pictureWidth, geometry::pictureHeight, 255);

    // Background speckle, then the white rows and column that border the axes.
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            put(r, x, y, speckle().draw(random));
    r.fill(0, axisRow - 1, r.width - 1, axisRow - 1, 255);
    r.fill(0, axisRow + 1, r.width - 1, axisRow + 1, 255);
    r.fill(axisColumn + 1, 0, axisColumn + 1, r.height - 1, 255);

    // Axes, the vertical one drawn last so that it runs through the crossing.
    for (int x = 0; x < r.width; ++x)
        put(r, x, axisRow, axisLevel(random, 25, 90, 173));
    for (int y = 0; y < r.height; ++y)
        put(r, axisColumn, y, axisLevel(random, 45, 110, 210));

    // Arrowheads: two strokes down from the top of the vertical axis; of the one at the right end
    // of the horizontal axis only the inner ends of its strokes fall inside the picture.
    constexpr std::array<std::array<int, 2>, 9> arrowPixels { {
        { 148, 1 },
        { 147, 2 },
        { 146, 3 },
        { 150, 1 },
        { 150, 2 },
        { 151, 3 },
        { 294, 144 },
        { 295, 145 },
        { 295, 149 },
    } };
    for (const auto &[x, y] : arrowPixels)
        put(r, x, y, random.between(0, 90));

    drawLetters(r, random);

    for (const AxisMark &m : axisMarks()) {
        if (m.value == 0) {
            drawNumber(r, random, 0, m.numberLeft, m.numberRight, lowerNumbersTop);
            continue;
        }
        // Horizontal axis: negative numbers above it with their ticks below, positive ones the
        // other way round.
        const bool negative = m.value < 0;
        put(r, m.tickColumn, negative ? axisRow + 1 : axisRow - 1, tickLevel(random));
        drawNumber(r, random, m.value, m.numberLeft, m.numberRight,
            negative ? upperNumbersTop : lowerNumbersTop);
        // Vertical axis: positive numbers left of it with ticks across it, negative ones right of
        // it with ticks only on its left.
        put(r, axisColumn - 2, m.tickRow, tickLevel(random));
        put(r, axisColumn - 1, m.tickRow, tickLevel(random));
        if (negative) {
            drawNumber(r, random, m.value, rightNumbersLeft, rightNumbersRight, m.numberTop);
        } else {
            put(r, axisColumn + 1, m.tickRow, tickLevel(random));
            drawNumber(r, random, m.value, leftNumbersRight - 3, leftNumbersRight, m.numberTop);
        }
    }
    return r;
}
