// SPDX-License-Identifier: GPL-3.0-or-later

// What the coordinate-system picture shows: the axes on row 147 and column 149 with their white
// neighbours, every tick and number at its place, the arrowheads and letters, nothing dark
// anywhere else, and a background speckle with the intended statistics.

#include "plot/geometry.h"
#include "tests/tools/picture_file.h"

#include <QList>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using geometry::axisColumn;
using geometry::axisRow;
// The lightest level of a drawn pixel is below the darkest of the background.
constexpr int backgroundLow = 219;
constexpr int tickLight = 200;

// A value's tick and number: on the horizontal axis the tick column and the number's columns,
// on the vertical axis the tick row and the number's rows.
struct Mark
{
    int value;
    int tickColumn;
    int numberLeft;
    int numberRight;
    int tickRow;
    int numberTop;
    int numberBottom;
};

const QList<Mark> &marks()
{
    static const QList<Mark> table {
        { -9, 14, 14, 19, 279, 277, 284 },
        { -8, 29, 28, 34, 264, 263, 269 },
        { -7, 44, 44, 49, 249, 248, 254 },
        { -6, 59, 58, 63, 235, 233, 239 },
        { -5, 74, 73, 78, 220, 219, 224 },
        { -4, 89, 88, 93, 206, 204, 210 },
        { -3, 103, 103, 108, 191, 189, 195 },
        { -2, 118, 118, 123, 176, 175, 181 },
        { -1, 133, 133, 137, 162, 160, 166 },
        { 1, 163, 163, 164, 132, 131, 137 },
        { 2, 178, 177, 181, 118, 116, 122 },
        { 3, 193, 192, 196, 103, 101, 108 },
        { 4, 208, 207, 210, 88, 87, 93 },
        { 5, 223, 222, 225, 74, 72, 78 },
        { 6, 238, 237, 240, 59, 57, 63 },
        { 7, 253, 252, 255, 44, 43, 49 },
        { 8, 268, 267, 270, 30, 28, 34 },
        { 9, 282, 282, 285, 15, 13, 20 },
    };
    return table;
}

// Inclusive boxes of rows and columns, as QRect(QPoint, QPoint) keeps them.
QRect box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect horizontalNumber(const Mark &m)
{
    return m.value < 0 ? box(m.numberLeft, 139, m.numberRight, 145)
                       : box(m.numberLeft, 149, m.numberRight, 155);
}

// Digits are 7 rows high from the number's first row; one table entry (-5) gives only 6 rows.
QRect verticalNumber(const Mark &m)
{
    const int bottom = std::max(m.numberBottom, m.numberTop + 6);
    return m.value < 0 ? box(150, m.numberTop, 155, bottom) : box(142, m.numberTop, 146, bottom);
}

QList<QPoint> ticks(const Mark &m)
{
    QList<QPoint> pixels { { m.tickColumn, m.value < 0 ? axisRow + 1 : axisRow - 1 },
        { axisColumn - 2, m.tickRow }, { axisColumn - 1, m.tickRow } };
    if (m.value > 0)
        pixels << QPoint(axisColumn + 1, m.tickRow);
    return pixels;
}

const QList<QPoint> &arrowheads()
{
    static const QList<QPoint> pixels { { 148, 1 }, { 147, 2 }, { 146, 3 }, { 150, 1 }, { 150, 2 },
        { 151, 3 }, { 294, 144 }, { 295, 145 }, { 295, 149 } };
    return pixels;
}

const QRect letterY = box(141, 4, 144, 9);
const QRect letterX = box(294, 154, 295, 158);
const QRect zero = box(150, 149, 153, 155);

// Every place where something other than background may be, apart from the axes themselves.
QList<QRect> elements()
{
    QList<QRect> all { letterY, letterX, zero };
    for (const QPoint &p : arrowheads())
        all << QRect(p, p);
    for (const Mark &m : marks()) {
        all << horizontalNumber(m) << verticalNumber(m);
        for (const QPoint &p : ticks(m))
            all << QRect(p, p);
    }
    return all;
}

bool inElement(int x, int y)
{
    static const QList<QRect> all = elements();
    return std::any_of(all.begin(), all.end(), [&](const QRect &r) { return r.contains(x, y); });
}

struct DarkExtent
{
    int count = 0;
    QRect bounds;
};

DarkExtent darkIn(const PictureFile &p, const QRect &r)
{
    DarkExtent e;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (p.pixel(x, y) < backgroundLow) {
                ++e.count;
                e.bounds |= QRect(x, y, 1, 1);
            }
    return e;
}

const PictureFile &picture()
{
    static const PictureFile p(picturePath(QStringLiteral("image3.bmp")));
    return p;
}

QString at(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

} // namespace

class TestCoordinateSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void axes();
    void whiteNeighbours();
    void ticks_data();
    void ticks();
    void numbers_data();
    void numbers();
    void arrowheadsAndLetters();
    void nothingDarkElsewhere();
    void speckle();
};

void TestCoordinateSystem::initTestCase()
{
    QVERIFY(picture().isComplete());
    QCOMPARE(picture().width(), geometry::pictureWidth);
    QCOMPARE(picture().height(), geometry::pictureHeight);
}

void TestCoordinateSystem::axes()
{
    const PictureFile &p = picture();
    long sum = 0;
    for (int x = 0; x < p.width(); ++x) {
        QVERIFY2(p.pixel(x, axisRow) <= 173, qPrintable(at(x, axisRow)));
        sum += p.pixel(x, axisRow);
    }
    const double rowMean = double(sum) / p.width();
    QVERIFY2(std::fabs(rowMean - 58) <= 8, qPrintable(QString::number(rowMean)));

    sum = 0;
    for (int y = 0; y < p.height(); ++y) {
        const int lightest = y >= 148 && y <= 156 ? 242 : 210;
        QVERIFY2(p.pixel(axisColumn, y) <= lightest, qPrintable(at(axisColumn, y)));
        sum += p.pixel(axisColumn, y);
    }
    const double columnMean = double(sum) / p.height();
    QVERIFY2(std::fabs(columnMean - 75) <= 8, qPrintable(QString::number(columnMean)));
}

void TestCoordinateSystem::whiteNeighbours()
{
    const PictureFile &p = picture();
    for (int x = 0; x < p.width(); ++x) {
        for (const int y : { axisRow - 1, axisRow + 1 })
            if (x != axisColumn && !inElement(x, y))
                QVERIFY2(p.pixel(x, y) == 255, qPrintable(at(x, y)));
    }
    for (int y = 0; y < p.height(); ++y)
        if (y != axisRow && !inElement(axisColumn + 1, y))
            QVERIFY2(p.pixel(axisColumn + 1, y) == 255, qPrintable(at(axisColumn + 1, y)));
}

void TestCoordinateSystem::ticks_data()
{
    QTest::addColumn<int>("value");
    for (const Mark &m : marks())
        QTest::addRow("%d", m.value) << m.value;
}

void TestCoordinateSystem::ticks()
{
    QFETCH(int, value);
    const Mark &m = *std::find_if(
        marks().begin(), marks().end(), [&](const Mark &k) { return k.value == value; });
    for (const QPoint &t : ::ticks(m))
        QVERIFY2(picture().pixel(t.x(), t.y()) <= tickLight, qPrintable(at(t.x(), t.y())));
    // A single pixel on the horizontal axis: its neighbours in the row are white.
    const int row = value < 0 ? axisRow + 1 : axisRow - 1;
    QCOMPARE(picture().pixel(m.tickColumn - 1, row), 255);
    QCOMPARE(picture().pixel(m.tickColumn + 1, row), 255);
}

void TestCoordinateSystem::numbers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("onVerticalAxis");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("tick");

    QTest::newRow("x 0") << 0 << false << zero << axisColumn + 1;
    for (const Mark &m : marks()) {
        QTest::addRow("x %d", m.value) << m.value << false << horizontalNumber(m) << m.tickColumn;
        QTest::addRow("y %d", m.value) << m.value << true << verticalNumber(m) << m.tickRow;
    }
}

void TestCoordinateSystem::numbers()
{
    QFETCH(int, value);
    QFETCH(bool, onVerticalAxis);
    QFETCH(QRect, place);
    QFETCH(int, tick);

    const PictureFile &p = picture();
    const DarkExtent ink = darkIn(p, place);
    QVERIFY2(ink.count >= 8, qPrintable(QString::number(ink.count)));
    // Seven rows high.
    QCOMPARE(ink.bounds.height(), 7);
    // Starts at its tick or one column left of it; beside the vertical axis one or two rows
    // above its tick.
    if (onVerticalAxis)
        QVERIFY2(ink.bounds.top() == tick - 1 || ink.bounds.top() == tick - 2,
            qPrintable(QString::number(ink.bounds.top())));
    else
        QVERIFY2(ink.bounds.left() == tick || ink.bounds.left() == tick - 1,
            qPrintable(QString::number(ink.bounds.left())));
    // A minus sign: two dark pixels on the middle row at the left, nothing above or below them.
    if (value < 0) {
        const int x = ink.bounds.left(), y = ink.bounds.top() + 3;
        for (const int dx : { 0, 1 }) {
            QVERIFY2(p.pixel(x + dx, y) < backgroundLow, qPrintable(at(x + dx, y)));
            QVERIFY2(p.pixel(x + dx, y - 1) >= backgroundLow, qPrintable(at(x + dx, y - 1)));
            QVERIFY2(p.pixel(x + dx, y + 1) >= backgroundLow, qPrintable(at(x + dx, y + 1)));
        }
    }
    // The 1 is two columns wide, every other digit four.
    const int digitColumns = (value == 1 || value == -1) ? 2 : 4;
    if (value >= 0)
        QCOMPARE(ink.bounds.width(), digitColumns);
    else
        QVERIFY(ink.bounds.width() >= 2 + digitColumns);
}

void TestCoordinateSystem::arrowheadsAndLetters()
{
    const PictureFile &p = picture();
    for (const QPoint &a : arrowheads())
        QVERIFY2(p.pixel(a.x(), a.y()) < backgroundLow, qPrintable(at(a.x(), a.y())));
    // The y spans its whole box; the x is cut by the right edge after two columns.
    const DarkExtent y = darkIn(p, letterY);
    QCOMPARE(y.bounds, letterY);
    const DarkExtent x = darkIn(p, letterX);
    QCOMPARE(x.bounds, letterX);
    QVERIFY(x.count >= 4);
}

void TestCoordinateSystem::nothingDarkElsewhere()
{
    const PictureFile &p = picture();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (y != axisRow && x != axisColumn && !inElement(x, y))
                QVERIFY2(p.pixel(x, y) >= backgroundLow, qPrintable(at(x, y)));
}

void TestCoordinateSystem::speckle()
{
    const PictureFile &p = picture();
    const auto isBackground = [](int x, int y) {
        return std::abs(y - axisRow) > 1 && x != axisColumn && x != axisColumn + 1
            && !inElement(x, y);
    };

    long count = 0, sum = 0, light = 0, white = 0;
    int lowest = 255;
    QList<double> rowSum(p.height()), rowCount(p.height()), colSum(p.width()), colCount(p.width());
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (!isBackground(x, y))
                continue;
            const int v = p.pixel(x, y);
            ++count;
            sum += v;
            light += v >= 240;
            white += v == 255;
            lowest = std::min(lowest, v);
            rowSum[y] += v;
            ++rowCount[y];
            colSum[x] += v;
            ++colCount[x];
        }
    }
    const double mean = double(sum) / count;
    QVERIFY2(count > 80000, qPrintable(QString::number(count)));
    QCOMPARE(lowest, 219);
    QVERIFY2(std::fabs(mean - 250) <= 0.5, qPrintable(QString::number(mean)));
    QVERIFY2(std::fabs(double(light) / count - 0.99) <= 0.004,
        qPrintable(QString::number(double(light) / count)));
    QVERIFY2(std::fabs(double(white) / count - 0.13) <= 0.01,
        qPrintable(QString::number(double(white) / count)));

    // No structure: no row or column stands out (no grid lines, no gradient), and neighbours do
    // not follow each other.
    for (int y = 0; y < p.height(); ++y)
        if (rowCount[y] > 100)
            QVERIFY2(std::fabs(rowSum[y] / rowCount[y] - mean) < 1.5, qPrintable(at(-1, y)));
    for (int x = 0; x < p.width(); ++x)
        if (colCount[x] > 100)
            QVERIFY2(std::fabs(colSum[x] / colCount[x] - mean) < 1.5, qPrintable(at(x, -1)));

    for (const QPoint step : { QPoint(1, 0), QPoint(0, 1), QPoint(1, 1) }) {
        double sxy = 0, sxx = 0;
        long pairs = 0;
        for (int y = 0; y + step.y() < p.height(); ++y) {
            for (int x = 0; x + step.x() < p.width(); ++x) {
                if (!isBackground(x, y) || !isBackground(x + step.x(), y + step.y()))
                    continue;
                const double a = p.pixel(x, y) - mean;
                const double b = p.pixel(x + step.x(), y + step.y()) - mean;
                sxy += a * b;
                sxx += a * a;
                ++pairs;
            }
        }
        const double correlation = sxy / sxx;
        QVERIFY2(std::fabs(correlation) < 0.03,
            qPrintable(
                QStringLiteral("step (%1, %2): %3").arg(step.x()).arg(step.y()).arg(correlation)));
        QVERIFY(pairs > 70000);
    }
}

QTEST_GUILESS_MAIN(TestCoordinateSystem)
#include "tst_coordinate_system.moc"
