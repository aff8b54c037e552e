// SPDX-License-Identifier: GPL-3.0-or-later

// The plot of one equation: its three pixel rows, the clicks that draw nothing, the faults, and
// the two segments on the coordinate-system bitmap.

#include <QTest>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "plot/geometry.h"
#include "plot/plot.h"
#include "tests/support/arithmetic_faults.h"
#include "tests/support/ideal_line.h"

Q_DECLARE_METATYPE(Equation)

namespace {

using geometry::pictureHeight;
using geometry::pictureWidth;

// A segment as a failure message shows it: "fromX,fromY → toX,toY".
QString segmentText(const PlotSegment &s)
{
    return QStringLiteral("%1,%2 → %3,%4").arg(s.fromX).arg(s.fromY).arg(s.toX).arg(s.toY);
}

// A white bitmap of the coordinate system's size and colour table.
std::unique_ptr<TBitmap> whitePicture()
{
    auto bitmap = std::make_unique<TBitmap>(pictureWidth, pictureHeight, greyRamp());
    for (int y = 0; y < pictureHeight; ++y)
        std::fill_n(bitmap->scanLine(y), pictureWidth, std::uint8_t(255));
    return bitmap;
}

} // namespace

class TestPlot : public QObject
{
    Q_OBJECT

private slots:

    void rows_data();
    void rows();
    void linesAtTheEdges_data();
    void linesAtTheEdges();
    void edgeColumnsOverTheWholeHeight_data();
    void edgeColumnsOverTheWholeHeight();
    void clipsToTheGivenSize_data();
    void clipsToTheGivenSize();
    void horizontalLine();
    void linesAccumulateAndCross();
};

void TestPlot::rows_data()
{
    QTest::addColumn<Equation>("equation");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("yL");
    QTest::addColumn<int>("yR");

    auto rows = [](const char *tag, Equation eq, QStringList in, int y0, int yL, int yR) {
        QTest::newRow(tag) << eq << in << Fault::None << true << y0 << yL << yR;
    };
    auto nothing = [](const char *tag, Equation eq, QStringList in, Fault fault) {
        QTest::newRow(tag) << eq << in << fault << false << 0 << 0 << 0;
    };
    const auto first = Equation::First, second = Equation::Second;

    // One scale, 14.5 pixels per unit, and the right end 146 columns from the start.
    rows("equation 1 initial, tie 46.5", first, { "5", "1", "7" }, 46, -704, 776);
    rows("equation 2 initial", second, { "2", "1", "4" }, 90, -210, 382);
    rows("horizontal", first, { "0", "2", "4" }, 119, 119, 119);
    rows("through the origin", first, { "1", "1", "0" }, 148, -2, 294);
    rows("tie 133.5 to even", first, { "0", "1", "1" }, 134, 134, 134);
    rows("tie 104.5 to even", first, { "0", "1", "3" }, 104, 104, 104);
    rows("equation 2 tie 133.5", second, { "0", "1", "1" }, 134, 134, 134);
    rows("equation 2 tie 162.5", second, { "0", "1", "-1" }, 162, 162, 162);
    // m is the double just above 0.01; 150·m in extended precision lies above 1.5, so 61 − 150·m
    // is no tie.
    rows("extended products", first, { "1", "100", "600" }, 61, 59, 62);
    // Rows near the end of the 32-bit range still give two segments: 148 + 14.5·148102134.
    rows("rows just within 32 bits", first, { "0", "-1", "148102134" }, 2147481091, 2147481091,
        2147481091);
    // Steep, with every row in 32 bits: m = 10^7, yL = 148 − 1.45·10^8 − 1.5·10^9.
    rows("steep within 32 bits", first, { "1", "1e-7", "1" }, -144999852, -1644999852, 1315000148);

    nothing("input beyond the double range", second, { "1e400", "1", "0" }, Fault::Overflow);
    nothing("comma", first, { "5", "2,5", "7" }, Fault::Input);
    nothing("empty", second, { "", "1", "4" }, Fault::Input);
    nothing("below the extended range", first, { "1", "1e-5000", "3" }, Fault::TooSmall);
}

void TestPlot::rows()
{
    QFETCH(Equation, equation);
    QFETCH(QStringList, inputs);
    QFETCH(Fault, fault);
    QFETCH(bool, drawn);
    QFETCH(int, y0);
    QFETCH(int, yL);
    QFETCH(int, yR);

    Plotter plotter;
    std::optional<PlotLine> result;
    const QByteArray t0 = inputs[0].toLatin1(), t1 = inputs[1].toLatin1(),
                     t2 = inputs[2].toLatin1();
    QCOMPARE(faultOf([&] {
        result = plotter.map(equation, t0.toStdString(), t1.toStdString(), t2.toStdString());
    }),
        fault);
    QCOMPARE(result.has_value(), drawn);
    if (!drawn)
        return;
    // Two segments from the row on column 150, to column 0 and to column 296.
    QCOMPARE(result->count, 2);
    using geometry::leftColumn, geometry::rightColumn, geometry::startColumn;
    QCOMPARE(segmentText(result->segments[0]), segmentText({ startColumn, y0, leftColumn, yL }));
    QCOMPARE(segmentText(result->segments[1]), segmentText({ startColumn, y0, rightColumn, yR }));
    QCOMPARE(plotter.last().y0, y0);
    QCOMPARE(plotter.last().yL, yL);
    QCOMPARE(plotter.last().yR, yR);
}

// Lines whose rows do not fit in 32 bits, whose slope overflows, or whose b is zero: drawn as the
// part of the ideal line that crosses the picture, or not at all, and never with a message.
void TestPlot::linesAtTheEdges_data()
{
    QTest::addColumn<QStringList>("inputs"); // equation 1: a, b, u
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QRect>("area"); // where every painted pixel lies; empty: nothing painted
    QTest::addColumn<bool>("crossing"); // the ideal line crosses the picture

    const QRect none;
    // Columns left..left + width − 1 over the whole height.
    auto columns = [](int left, int width) { return QRect(left, 0, width, pictureHeight); };
    auto row = [](const char *tag, QStringList in, QRect area, bool crossing) {
        QTest::newRow(tag) << in << Fault::None << area << crossing;
    };
    // x1 = 1 lies on column 164.5: one line over the whole height, on column 164 or 165.
    row("x1 = 1, b = 1e-8 (rows wrapped)", { "1", "1e-8", "1" }, columns(164, 2), true);
    row("x1 = 1, b = 1e-300 (rows beyond 64 bits)", { "1", "1e-300", "1" }, columns(164, 2), true);
    row("b = 0: x1 = 2 on column 179", { "1", "0", "2" }, columns(179, 1), true);
    row("b = 0: x1 = 7/5 on column 170.3", { "5", "0", "7" }, columns(170, 1), true);
    row("b = -0", { "5", "-0", "7" }, columns(170, 1), true);
    row("b too small for a double", { "5", "1e-400", "7" }, columns(170, 1), true);
    row("b = 0: x1 = -10.3 on column 0.65", { "-1", "0", "10.3" }, columns(0, 2), true);
    // Column −0.22 lies outside the picture but within half a pixel of column 0's centre: column 0
    // is painted over the whole height, though the line crosses no pixel centre of the picture.
    row("b = 0: x1 = -10.36 on column -0.22", { "1", "0", "-10.36" }, columns(0, 1), false);
    // Column 295.3 lies beyond the last pixel centre, 295, but within half a pixel of it: column
    // 295 is painted, as column 0 is for −0.22.
    row("b = 0: x1 = 10.0207 on column 295.3", { "1", "0", "10.0207" }, columns(295, 1), false);
    row("slope overflows: x1 = 0", { "1e300", "1e-300", "0" }, columns(150, 1), true);
    // 148 − 14.5·u = 2^32 + 16: the line lies far below the picture (its rows once wrapped to 16).
    // 148 + 14.5·148102321 = 2^31 + 154.5, the first such row beyond the 32-bit range.
    row("rows just beyond 32 bits", { "0", "-1", "148102321" }, none, false);
    row("far below, rows beyond 32 bits", { "0", "1", "-296204632" }, none, false);
    row("far above, rows beyond 64 bits", { "0", "1", "1000000000000000000" }, none, false);
    row("b = 0 far right", { "1", "0", "100" }, none, false);
    row("q overflows", { "0", "1e-300", "1e300" }, none, false);
    row("a = b = 0", { "0", "0", "5" }, none, false);
    row("a = b = 0, u = 0", { "0", "0", "0" }, none, false);
}

void TestPlot::linesAtTheEdges()
{
    QFETCH(QStringList, inputs);
    QFETCH(Fault, fault);
    QFETCH(QRect, area);
    QFETCH(bool, crossing);

    Plotter plotter;
    std::optional<PlotLine> line;
    const QByteArray t0 = inputs[0].toLatin1(), t1 = inputs[1].toLatin1(),
                     t2 = inputs[2].toLatin1();
    QCOMPARE(faultOf([&] {
        line = plotter.map(Equation::First, t0.toStdString(), t1.toStdString(), t2.toStdString());
    }),
        fault);
    auto bitmap = whitePicture();
    if (line)
        Plotter::draw(*bitmap->Canvas(), *line);

    int painted = 0;
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            if (bitmap->pixel(x, y) != 0)
                continue;
            ++painted;
            if (!area.contains(x, y))
                QFAIL(qPrintable(QString("pixel (%1, %2) painted").arg(x).arg(y)));
        }
    }
    QCOMPARE(painted > 0, !area.isEmpty());
    if (plotter.last().first == 0 && plotter.last().second == 0)
        return;
    const IdealLine ideal(plotter.last().first, plotter.last().second, plotter.last().third);
    QCOMPARE(ideal.crosses(*bitmap), crossing);
    const LineCheck check = checkPainted(*bitmap, ideal, 0);
    QVERIFY2(check.farthest <= 1, qPrintable(QString::number(check.farthest)));
    QCOMPARE(check.uncovered, -1);
}

// A vertical line within half a pixel of the first or the last column's centre, though beyond
// it, paints that column from the top row to the bottom row.
void TestPlot::edgeColumnsOverTheWholeHeight_data()
{
    QTest::addColumn<QStringList>("inputs"); // equation 1: a, b, u
    QTest::addColumn<int>("column");
    QTest::newRow("x1 = -10.36 on column -0.22") << QStringList { "1", "0", "-10.36" } << 0;
    QTest::newRow("x1 = 10.0207 on column 295.3")
        << QStringList { "1", "0", "10.0207" } << pictureWidth - 1;
}

void TestPlot::edgeColumnsOverTheWholeHeight()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, column);
    Plotter plotter;
    const std::optional<PlotLine> line = plotter.map(
        Equation::First, inputs[0].toStdString(), inputs[1].toStdString(), inputs[2].toStdString());
    QVERIFY(line);
    auto bitmap = whitePicture();
    Plotter::draw(*bitmap->Canvas(), *line);
    for (int y = 0; y < pictureHeight; ++y)
        QVERIFY2(bitmap->pixel(column, y) == 0, qPrintable(QString("row %1 unpainted").arg(y)));
}

// A line clipped in extended precision is clipped to the picture it is given, not to the
// coordinate system's: x1 = 2 (b = 0) lies on column 179, inside a picture 180 wide, outside one
// 100 wide.
void TestPlot::clipsToTheGivenSize_data()
{
    QTest::addColumn<QStringList>("inputs"); // equation 1: a, b, u
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QString>("segment");

    QTest::newRow("column 179, 200 × 50")
        << QStringList { "1", "0", "2" } << 200 << 50 << true << segmentText({ 179, 0, 179, 50 });
    QTest::newRow("column 179, 180 × 7")
        << QStringList { "1", "0", "2" } << 180 << 7 << true << segmentText({ 179, 0, 179, 7 });
    QTest::newRow("column 179, 100 × 50: missed")
        << QStringList { "1", "0", "2" } << 100 << 50 << false << QString();
    QTest::newRow("column 179, the coordinate system")
        << QStringList { "1", "0", "2" } << pictureWidth << pictureHeight << true
        << segmentText({ 179, 0, 179, pictureHeight });
}

void TestPlot::clipsToTheGivenSize()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, mapped);
    QFETCH(QString, segment);

    Plotter plotter;
    const std::optional<PlotLine> line = plotter.map(Equation::First, inputs[0].toStdString(),
        inputs[1].toStdString(), inputs[2].toStdString(), geometry::PictureSize { width, height });
    QCOMPARE(line.has_value(), mapped);
    if (!mapped)
        return;
    QCOMPARE(line->count, 1);
    QCOMPARE(segmentText(line->segments[0]), segment);
}

void TestPlot::horizontalLine()
{
    auto bitmap = whitePicture();
    Plotter plotter;
    const auto line = plotter.map(Equation::First, "0", "2", "4");
    QVERIFY(line);
    Plotter::draw(*bitmap->Canvas(), *line);
    // From column 1 to 295 on row 119: each segment's end pixel stays unpainted.
    QCOMPARE(bitmap->pixel(0, 119), std::uint8_t(255));
    for (int x = 1; x < pictureWidth; ++x)
        QCOMPARE(bitmap->pixel(x, 119), std::uint8_t(0));
    for (int y : { 118, 120 })
        for (int x = 0; x < pictureWidth; ++x)
            QCOMPARE(bitmap->pixel(x, y), std::uint8_t(255));
}

void TestPlot::linesAccumulateAndCross()
{
    Plotter plotter;
    const auto line1 = plotter.map(Equation::First, "5", "1", "7");
    const auto line2 = plotter.map(Equation::Second, "2", "1", "4");
    QVERIFY(line1 && line2);
    auto blackPixels = [](const TBitmap &bitmap) {
        QList<QPoint> black;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.pixel(x, y) == 0)
                    black.append(QPoint(x, y));
        return black;
    };

    // Each line alone: on row 119 (x2 = 2) it passes column 164 or 165 (x1 = 1 is column 164.5),
    // so the two lines of the initial system cross where its solution lies.
    QList<QPoint> alone[2];
    int i = 0;
    for (const auto &line : { *line1, *line2 }) {
        auto bitmap = whitePicture();
        Plotter::draw(*bitmap->Canvas(), line);
        alone[i] = blackPixels(*bitmap);
        bool crosses = false;
        for (const QPoint &p : alone[i])
            crosses = crosses || (p.y() == 119 && (p.x() == 164 || p.x() == 165));
        QVERIFY2(crosses, qPrintable(QString("line %1").arg(i + 1)));
        ++i;
    }

    // Together: every pixel of each line stays, and drawing one again changes nothing.
    auto both = whitePicture();
    Plotter::draw(*both->Canvas(), *line1);
    Plotter::draw(*both->Canvas(), *line2);
    for (const auto &pixels : alone)
        for (const QPoint &p : pixels)
            QCOMPARE(both->pixel(p.x(), p.y()), std::uint8_t(0));
    const auto together = blackPixels(*both);
    Plotter::draw(*both->Canvas(), *line1);
    QCOMPARE(blackPixels(*both), together);
}

QTEST_GUILESS_MAIN(TestPlot)
#include "tst_plot.moc"
