// The plot of one equation: its three pixel rows, the clicks that draw nothing, the faults, and
// the two segments on the coordinate-system bitmap.

#include <QTest>

#include "arithmetic_fixture.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "plot/plot.h"

Q_DECLARE_METATYPE(Equation)

namespace {

std::vector<std::uint32_t> greyRamp()
{
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = i << 16 | i << 8 | i;
    return table;
}

// A white bitmap of the coordinate system's size and colour table.
std::unique_ptr<TBitmap> whitePicture()
{
    auto bitmap = std::make_unique<TBitmap>(296, 292, greyRamp());
    for (int y = 0; y < 292; ++y)
        std::fill_n(bitmap->scanLine(y), 296, std::uint8_t(255));
    return bitmap;
}

} // namespace

class TestPlot : public QObject
{
    Q_OBJECT

private slots:

    void rows_data();
    void rows();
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
    // 148 − 14.5·u = 2^32 + 16: the low 32 bits give row 16.
    rows("low 32 bits", first, { "0", "1", "-296204632" }, 16, 16, 16);

    nothing("b reads 0", first, { "5", "0", "7" }, Fault::None);
    nothing("b reads -0", first, { "5", "-0", "7" }, Fault::None);
    nothing("b too small for a double", first, { "5", "1e-400", "7" }, Fault::None);
    nothing("row out of the 64-bit range", first, { "0", "1", "1000000000000000000" },
        Fault::InvalidOp);
    nothing("slope overflows", first, { "1e300", "1e-300", "0" }, Fault::Overflow);
    nothing("input beyond the double range", second, { "1e400", "1", "0" }, Fault::Overflow);
    nothing("comma", first, { "5", "2,5", "7" }, Fault::Input);
    nothing("empty", second, { "", "1", "4" }, Fault::Input);
}

void TestPlot::rows()
{
    QFETCH(Equation, equation);
    QFETCH(QStringList, inputs);
    QFETCH(Fault, fault);
    QFETCH(bool, drawn);

    Plotter plotter;
    std::optional<PlotRows> result;
    const QByteArray t0 = inputs[0].toLatin1(), t1 = inputs[1].toLatin1(),
                     t2 = inputs[2].toLatin1();
    QCOMPARE(faultOf([&] {
        result = plotter.map(equation, t0.toStdString(), t1.toStdString(), t2.toStdString());
    }),
        fault);
    QCOMPARE(result.has_value(), drawn);
    if (!drawn)
        return;
    QTEST(result->y0, "y0");
    QTEST(result->yL, "yL");
    QTEST(result->yR, "yR");
}

void TestPlot::horizontalLine()
{
    auto bitmap = whitePicture();
    Plotter plotter;
    const auto rows = plotter.map(Equation::First, "0", "2", "4");
    QVERIFY(rows);
    Plotter::draw(*bitmap->Canvas(), *rows);
    // From column 1 to 295 on row 119: each segment's end pixel stays unpainted.
    QCOMPARE(bitmap->pixel(0, 119), std::uint8_t(255));
    for (int x = 1; x < 296; ++x)
        QCOMPARE(bitmap->pixel(x, 119), std::uint8_t(0));
    for (int y : { 118, 120 })
        for (int x = 0; x < 296; ++x)
            QCOMPARE(bitmap->pixel(x, y), std::uint8_t(255));
}

void TestPlot::linesAccumulateAndCross()
{
    Plotter plotter;
    const auto line1 = plotter.map(Equation::First, "5", "1", "7");
    const auto line2 = plotter.map(Equation::Second, "2", "1", "4");
    QVERIFY(line1 && line2);
    auto blackPixels = [](const TBitmap &bitmap) {
        std::vector<std::pair<int, int>> black;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.pixel(x, y) == 0)
                    black.emplace_back(x, y);
        return black;
    };

    // Each line alone: on row 119 (x2 = 2) it passes column 164 or 165 (x1 = 1 is column 164.5),
    // so the two lines of the initial system cross where its solution lies.
    std::vector<std::pair<int, int>> alone[2];
    int i = 0;
    for (const auto &line : { *line1, *line2 }) {
        auto bitmap = whitePicture();
        Plotter::draw(*bitmap->Canvas(), line);
        alone[i] = blackPixels(*bitmap);
        bool crosses = false;
        for (const auto &[x, y] : alone[i])
            crosses = crosses || (y == 119 && (x == 164 || x == 165));
        QVERIFY2(crosses, qPrintable(QString("line %1").arg(i + 1)));
        ++i;
    }

    // Together: every pixel of each line stays, and drawing one again changes nothing.
    auto both = whitePicture();
    Plotter::draw(*both->Canvas(), *line1);
    Plotter::draw(*both->Canvas(), *line2);
    for (const auto &pixels : alone)
        for (const auto &[x, y] : pixels)
            QCOMPARE(both->pixel(x, y), std::uint8_t(0));
    const auto together = blackPixels(*both);
    Plotter::draw(*both->Canvas(), *line1);
    QVERIFY(blackPixels(*both) == together);
}

QTEST_GUILESS_MAIN(TestPlot)
#include "tst_plot.moc"
