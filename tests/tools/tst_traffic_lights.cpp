// SPDX-License-Identifier: GPL-3.0-or-later

// What the two traffic lights show: every element at its place and in its colour, the lamps,
// and the eight rays of the lit lamp with their ends, thickness and grey sides.

#include "tests/tools/picture_file.h"

#include <QPoint>
#include <QTest>

#include <cmath>

namespace {

// Palette colours as 0xRRGGBB, the same values tst_picture_files expects in image1's and image2's
// colour tables.
constexpr quint32 black = 0x000000, darkGrey = 0x313131, red = 0xFF0000, green = 0x008400,
                  yellow = 0xFFFF00, midGrey = 0x848484, lightGrey = 0xC6C6C6, white = 0xFFFFFF;

QString hex(quint32 rgb)
{
    // Six zero-padded hex digits, so a mismatch prints #008400 rather than the bare decimal 33792.
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestTrafficLights : public QObject
{
    Q_OBJECT

private slots:
    void elements_data();
    void elements();
    void rays_data();
    void rays();
};

void TestTrafficLights::elements_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("color");

    // Each row name carries file, element and point, e.g. "image1.bmp cap line (21, 1)", so
    // repeated element names still make distinct rows.
    const auto row = [](const char *file, const char *what, int x, int y, quint32 color) {
        QTest::addRow("%s %s (%d, %d)", file, what, x, y)
            << QString::fromLatin1(file) << QPoint(x, y) << color;
    };

    // Green light.
    const char *g = "image1.bmp";
    row(g, "background", 0, 0, white);
    row(g, "background", 74, 0, white);
    row(g, "background", 0, 114, white);
    row(g, "background", 74, 114, white);
    row(g, "background", 60, 30, white);
    // The cap line spans x 21 to 45 on row 1, the same span bottomRowFirst reads in storage order.
    // x 20, just outside it, must be white.
    row(g, "cap line", 21, 1, midGrey);
    row(g, "cap line", 45, 1, midGrey);
    row(g, "beside cap line", 20, 1, white);
    row(g, "cap outline", 20, 2, black);
    row(g, "cap outline", 46, 5, black);
    row(g, "cap outline", 33, 2, black);
    row(g, "cap inside", 33, 3, midGrey);
    row(g, "cap inside", 45, 4, midGrey);
    row(g, "housing top", 15, 6, midGrey);
    row(g, "housing top", 52, 6, midGrey);
    row(g, "housing left", 15, 40, lightGrey);
    row(g, "housing left", 16, 40, black);
    row(g, "housing left", 17, 40, midGrey);
    row(g, "housing face", 18, 40, lightGrey);
    row(g, "housing face", 50, 40, lightGrey);
    row(g, "housing face", 33, 35, lightGrey);
    row(g, "housing right", 51, 40, midGrey);
    row(g, "housing right", 52, 40, midGrey);
    row(g, "right of housing", 53, 40, white);
    row(g, "housing bottom", 30, 89, midGrey);
    row(g, "housing bottom", 30, 90, black);
    row(g, "red lamp centre", 33, 21, red);
    row(g, "red lamp rim", 22, 21, black);
    row(g, "red lamp rim", 44, 21, black);
    row(g, "red lamp rim", 33, 10, black);
    row(g, "red lamp rim", 33, 32, black);
    row(g, "yellow lamp upper half", 33, 41, yellow);
    // The up ray runs from (34, 61) to (35, 44) and passes within about a pixel and a half of (33,
    // 49). So the yellow lamp's centre shows the lit green there.
    row(g, "yellow lamp centre under the up ray", 33, 49, green);
    row(g, "yellow lamp rim", 22, 49, black);
    row(g, "green lamp centre", 33, 75, green);
    row(g, "green lamp rim", 22, 75, black);
    row(g, "green lamp rim", 33, 64, black);
    row(g, "foot", 28, 95, lightGrey);
    row(g, "foot", 29, 95, black);
    row(g, "foot", 38, 95, midGrey);
    row(g, "foot", 39, 95, black);
    row(g, "foot", 40, 95, midGrey);
    row(g, "foot", 30, 100, black);
    row(g, "foot", 38, 101, midGrey);
    row(g, "below foot", 40, 103, white);

    // Red light.
    const char *r = "image2.bmp";
    row(r, "background", 0, 0, white);
    row(r, "background", 74, 114, white);
    row(r, "background", 10, 90, white);
    row(r, "hood top", 20, 9, midGrey);
    row(r, "hood top", 50, 9, midGrey);
    row(r, "hood outline", 20, 10, darkGrey);
    row(r, "hood outline", 21, 11, darkGrey);
    row(r, "hood outline", 49, 12, darkGrey);
    row(r, "hood outline", 25, 13, darkGrey);
    row(r, "hood outline", 50, 14, darkGrey);
    row(r, "hood inside", 25, 11, midGrey);
    row(r, "hood inside", 48, 12, midGrey);
    row(r, "housing top", 28, 15, midGrey);
    row(r, "housing top", 46, 15, midGrey);
    row(r, "housing left", 15, 60, lightGrey);
    row(r, "housing left", 16, 60, darkGrey);
    row(r, "housing left", 17, 60, midGrey);
    row(r, "housing face", 18, 60, lightGrey);
    row(r, "housing face", 53, 60, lightGrey);
    row(r, "housing right", 54, 60, midGrey);
    row(r, "housing right", 55, 60, darkGrey);
    row(r, "housing right", 56, 60, lightGrey);
    row(r, "right of housing", 57, 60, white);
    row(r, "housing bottom", 20, 101, darkGrey);
    row(r, "housing bottom", 20, 102, midGrey);
    row(r, "housing bottom above foot", 29, 102, darkGrey);
    row(r, "housing bottom above foot", 43, 102, darkGrey);
    row(r, "housing bottom", 44, 102, midGrey);
    row(r, "red lamp centre", 35, 30, red);
    row(r, "red lamp rim", 23, 30, darkGrey);
    row(r, "red lamp rim", 47, 30, black);
    // The down ray from (34, 44) to (38, 60) crosses (37, 56) inside the yellow lamp, so that
    // point shows red.
    row(r, "yellow lamp under the down ray", 37, 56, red);
    row(r, "yellow lamp lower half", 35, 67, yellow);
    row(r, "green lamp centre", 35, 86, green);
    row(r, "green lamp rim", 23, 86, darkGrey);
    row(r, "green lamp rim", 47, 87, black);
    row(r, "foot", 30, 105, darkGrey);
    row(r, "foot", 31, 105, darkGrey);
    row(r, "foot", 36, 105, midGrey);
    row(r, "foot", 42, 105, darkGrey);
    row(r, "foot", 43, 105, lightGrey);
    row(r, "foot", 30, 112, black);
    row(r, "foot", 36, 112, darkGrey);
    row(r, "foot", 42, 112, black);
    row(r, "foot", 36, 113, midGrey);
    row(r, "below foot", 36, 114, white);
}

void TestTrafficLights::elements()
{
    QFETCH(QString, file);
    QFETCH(QPoint, at);
    QFETCH(quint32, color);

    const PictureFile p(picturePath(file));
    QVERIFY(p.isComplete());
    // Colours are compared as hex strings, so a failure prints both values readably.
    QCOMPARE(hex(p.colorAt(at.x(), at.y())), hex(color));
}

void TestTrafficLights::rays_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("inner");
    QTest::addColumn<QPoint>("outer");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("sideColor");

    // Each ray is given by a point near its lamp end and one near its far end. rays requires both
    // points to have the lamp colour.
    const struct
    {
        const char *direction;
        QPoint inner;
        QPoint outer;
    } green[] = {
        { "up", { 34, 61 }, { 35, 44 } },        { "up-right", { 42, 63 }, { 57, 49 } },
        { "right", { 50, 74 }, { 70, 74 } },     { "down-right", { 44, 86 }, { 57, 102 } },
        { "down", { 34, 93 }, { 33, 111 } },     { "down-left", { 25, 87 }, { 12, 99 } },
        { "left", { 19, 76 }, { 2, 76 } },       { "up-left", { 21, 64 }, { 6, 56 } },
    },
      red[] = {
          { "up", { 37, 15 }, { 36, 0 } },     { "up-right", { 51, 22 }, { 58, 9 } },
          { "right", { 54, 31 }, { 71, 30 } }, { "down-right", { 47, 46 }, { 59, 55 } },
          { "down", { 34, 44 }, { 38, 60 } },  { "down-left", { 23, 42 }, { 10, 56 } },
          { "left", { 20, 31 }, { 2, 32 } },   { "up-left", { 23, 20 }, { 10, 10 } },
      };
    // The local arrays green and red hide the namespace constants, so ::green and ::red reach the
    // colours.
    for (const auto &ray : green)
        QTest::addRow("image1.bmp %s", ray.direction)
            << "image1.bmp" << ray.inner << ray.outer << ::green << midGrey;
    for (const auto &ray : red)
        QTest::addRow("image2.bmp %s", ray.direction)
            << "image2.bmp" << ray.inner << ray.outer << ::red << midGrey;
}

void TestTrafficLights::rays()
{
    QFETCH(QString, file);
    QFETCH(QPoint, inner);
    QFETCH(QPoint, outer);
    QFETCH(quint32, color);
    QFETCH(quint32, sideColor);

    const PictureFile p(picturePath(file));
    QVERIFY(p.isComplete());
    // Both ends are checked first, so a misplaced ray fails on a named point before the area
    // measure runs.
    QCOMPARE(hex(p.colorAt(inner.x(), inner.y())), hex(color));
    QCOMPARE(hex(p.colorAt(outer.x(), outer.y())), hex(color));

    // Measure across the stroke: pixels between the two ends, counted by their distance from the
    // line through them, on each side.
    const double dx = outer.x() - inner.x(), dy = outer.y() - inner.y();
    // length is the distance between the two ends. For the right ray, (50, 74) to (70, 74), it is
    // 20.
    const double length = std::hypot(dx, dy);
    int inRayColor = 0, sideLeft = 0, sideRight = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            // Pixel position relative to the inner end.
            const double px = x - inner.x(), py = y - inner.y();
            // along projects the pixel onto the ray direction, and across is its signed distance
            // from the line. For the right ray, pixel (60, 76) gives along = 200 / 20 = 10 and
            // across = −40 / 20 = −2.
            const double along = (px * dx + py * dy) / length;
            const double across = (px * dy - py * dx) / length;
            // Only a band 4 pixels either side, between the two ends, is measured. Pixels of any
            // other colour in it are ignored.
            if (along < 0 || along > length || std::fabs(across) > 4.0)
                continue;
            const quint32 c = p.colorAt(x, y);
            if (c == color)
                ++inRayColor;
            else if (c == sideColor)
                ++(across < 0 ? sideLeft : sideRight);
        }
    }
    // Mean thickness: the ray's area over its length, whose pixel rows or columns number one more.
    const double thickness = inRayColor / (length + 1.0);
    // For the right ray, 21 columns at five pixels thick give 105 / 21 = 5.0, inside the accepted
    // 3.8 to 5.5.
    QVERIFY2(thickness >= 3.8 && thickness <= 5.5, qPrintable(QString::number(thickness)));
    // Grey along both sides, over most of the length.
    QVERIFY2(sideLeft >= length / 2 && sideRight >= length / 2,
        qPrintable(QStringLiteral("%1 and %2 along %3").arg(sideLeft).arg(sideRight).arg(length)));
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestTrafficLights)
#include "tst_traffic_lights.moc"
